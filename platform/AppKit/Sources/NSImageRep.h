#pragma once
// Image representations as values: a bitmap (its pixel size and, for one read from a file, where it lives)
// and a representation drawn on demand by a handler. Pixels are decoded and drawn by the UI layer.

#include "CoreGraphics/CGGeometry.h"
#include "Foundation/NSObject.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class NSImageRep : public NSObject {
public:
    // The size in points.
    CGSize size() const { return mSize; }
    void setSize(CGSize size) { mSize = size; }
    std::int64_t pixelsWide() const { return mPixelsWide; }
    std::int64_t pixelsHigh() const { return mPixelsHigh; }

protected:
    NSImageRep(CGSize size, std::int64_t pixelsWide, std::int64_t pixelsHigh)
        : mSize(size), mPixelsWide(pixelsWide), mPixelsHigh(pixelsHigh) {}

private:
    CGSize mSize;
    std::int64_t mPixelsWide;
    std::int64_t mPixelsHigh;
};

class NSBitmapImageRep : public NSImageRep {
public:
    // A bitmap of that many pixels, one point per pixel.
    NSBitmapImageRep(std::int64_t pixelsWide, std::int64_t pixelsHigh)
        : NSImageRep(CGSize{CGFloat(pixelsWide), CGFloat(pixelsHigh)}, pixelsWide, pixelsHigh) {}

    // A PNG file; a name ending in "@2x" before the extension has two pixels per point. Null when the file
    // cannot be read or is not a PNG image.
    static std::shared_ptr<NSBitmapImageRep> imageRepWithContentsOfFile(const std::filesystem::path& path);

    const std::optional<std::filesystem::path>& file() const { return mFile; }

    // The pixels held in memory: four 8-bit samples (red, green, blue, alpha, not premultiplied) a pixel,
    // rows from the top. Made, transparent, on first use; a bitmap read from a file holds none until
    // something is drawn into it.
    std::uint8_t* bitmapData();
    const std::uint8_t* bitmapData() const { return mPixels.empty() ? nullptr : mPixels.data(); }
    std::int64_t bytesPerRow() const { return 4 * pixelsWide(); }

private:
    std::optional<std::filesystem::path> mFile;
    std::vector<std::uint8_t> mPixels;
};

class NSCustomImageRep : public NSImageRep {
public:
    // Answers whether it drew; it draws into the current graphics context, within the given rectangle.
    using DrawingHandler = std::function<bool(CGRect)>;

    NSCustomImageRep(CGSize size, bool flipped, DrawingHandler handler)
        : NSImageRep(size, 0, 0), mFlipped(flipped), mHandler(std::move(handler)) {}

    bool isFlipped() const { return mFlipped; }
    const DrawingHandler& drawingHandler() const { return mHandler; }

private:
    bool mFlipped;
    DrawingHandler mHandler;
};
