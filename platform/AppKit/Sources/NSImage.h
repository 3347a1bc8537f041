#pragma once
// An image as a value: a size in points and its representations. Named images are registered by name or
// found in the main bundle's resources.

#include "AppKit/NSImageRep.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NSGraphicsContext;

class NSImage : public NSObject, public std::enable_shared_from_this<NSImage> {
public:
    using Name = std::string;

    // An empty image of that size (`initWithSize:`).
    explicit NSImage(CGSize size) : mSize(size) {}

    // An image drawn by `handler` whenever it is drawn.
    static std::shared_ptr<NSImage> imageWithSize(CGSize size, bool flipped, NSCustomImageRep::DrawingHandler handler);
    // A PNG file; null when it cannot be read.
    static std::shared_ptr<NSImage> imageWithContentsOfFile(const std::filesystem::path& path);
    // The image registered under the name, else one loaded from the main bundle's resources ("name" with
    // an extension, or "name.png" and "name@2x.png") and registered; null when there is none. A system image
    // name (NSImageNames.h) that the icon theme has an image for answers a new, unregistered image each time.
    static std::shared_ptr<NSImage> imageNamed(const Name& name);
    // The system symbol of that name from the platform's table of symbols, a new image each time; null for a
    // name the table lacks. The description is kept as the image's accessibility description.
    static std::shared_ptr<NSImage> imageWithSystemSymbolName(const std::string& name,
                                                              const std::optional<std::string>& accessibilityDescription);
    const std::optional<std::string>& accessibilityDescription() const { return mAccessibilityDescription; }

    CGSize size() const { return mSize; }
    void setSize(CGSize size) { mSize = size; }
    bool isTemplate() const { return mTemplate; }
    void setTemplate(bool isTemplate) { mTemplate = isTemplate; }

    const std::optional<Name>& name() const { return mName; }
    // Registers this image under the name, leaving the name it had; answers false, changing nothing, when
    // another image holds the name or this image is not owned by a shared pointer. None unregisters it.
    bool setName(std::optional<Name> name);

    const std::vector<std::shared_ptr<NSImageRep>>& representations() const { return mRepresentations; }
    void addRepresentation(std::shared_ptr<NSImageRep> representation);
    void removeRepresentation(const NSImageRep* representation);
    // Whether there is anything to draw: a representation and a non-empty size.
    bool isValid() const { return !mRepresentations.empty() && mSize.width > 0 && mSize.height > 0; }

    // Drawing into the image: lockFocus makes the current graphics context one that paints into a bitmap
    // representation at the main screen's scale, y up from the bottom left; unlockFocus restores the context
    // that was current and adds the bitmap to the representations. A bitmap of that scale and size made
    // earlier is painted on again. Without a graphics backend, or for an empty size, there is no current
    // context in between and nothing is added. Pairs nest.
    void lockFocus();
    void unlockFocus();

private:
    struct Focus;

    CGSize mSize;
    std::optional<std::string> mAccessibilityDescription;
    bool mTemplate = false;
    std::optional<Name> mName;
    std::vector<std::shared_ptr<NSImageRep>> mRepresentations;
    std::vector<std::shared_ptr<Focus>> mFocusStack;
};

class Bundle;

// `-[NSBundle imageForResource:]`: the bundle's image of that name, looked up as `imageNamed` looks in the main
// bundle, neither registered nor kept; null when there is none.
std::shared_ptr<NSImage> imageForResource(const Bundle& bundle, const NSImage::Name& name);
