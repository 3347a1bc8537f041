/*
 * Exercises images from three sources: PNG files in a bundle's Resources folder, drawing handlers,
 * and bitmaps painted between lockFocus and unlockFocus. Named lookups go through the process-wide
 * main bundle and name registry, and focus goes through the static backend and current context, so
 * the fixtures put that shared state back after a test. The PNG files hold only a header, which is
 * enough because the tests compare sizes and never decode pixels.
 */
#include "AppKit/NSGraphicsContext.h"
#include "AppKit/NSImage.h"
#include "Foundation/Bundle.h"
#include "TestSupport/RecordingCGContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// The first bytes of a PNG file: enough for its pixel size.
void writePNGHeader(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height) {
    std::ofstream file(path, std::ios::binary);
    // The eight signature bytes are followed by the first chunk's length, 13, and its type, IHDR.
    // Width and height are that chunk's first fields, so they must be written directly after this
    // array.
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    file.write(reinterpret_cast<const char*>(signature), sizeof signature);
    for (auto value : {width, height}) {
        // PNG numbers are big-endian, so the highest byte goes first whatever the host's order:
        // 300 becomes 0, 0, 1, 44.
        const unsigned char bytes[] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                       static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
        file.write(reinterpret_cast<const char*>(bytes), 4);
    }
}

// Gives a test its own temporary directory as the main bundle, with images expected in its
// Resources folder, and puts the previous bundle back afterwards.
class NSImageNamed : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ondrix-images-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern names the real directory only after
        // this call and root must be taken from it later.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = root / "Resources";
        std::filesystem::create_directories(folder);
        previousBundle = Bundle::mainBundle();
        Bundle::setMainBundle(std::make_shared<Bundle>(root.string()));
    }
    void TearDown() override {
        // The old bundle returns before the files go, so the main bundle does not point at a
        // deleted directory.
        Bundle::setMainBundle(previousBundle);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root, folder;
    std::shared_ptr<Bundle> previousBundle;
};

}  // namespace

TEST_F(NSImageNamed, FindsPNGResourcesWithTheirDoubleDensityForm) {
    writePNGHeader(folder / "star.png", 16, 12);
    writePNGHeader(folder / "star@2x.png", 32, 24);
    // Only the double-density form exists, and the size in points is still halved: 40 by 20 pixels
    // give 20 by 10.
    writePNGHeader(folder / "retina@2x.png", 40, 20);
    writePNGHeader(folder / "icon.tiff.png", 5, 5);

    auto star = NSImage::imageNamed("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->size(), (CGSize{16, 12}));
    EXPECT_EQ(star->name(), "star");
    ASSERT_EQ(star->representations().size(), 2u);
    // The denser form comes first. Its 32 pixels count as 16 points, so both representations
    // describe the same size.
    EXPECT_EQ(star->representations()[0]->pixelsWide(), 32);
    EXPECT_EQ(star->representations()[0]->size(), (CGSize{16, 12}));
    // The first lookup registered the image under its name, so the second returns the same object
    // instead of reading the files again.
    EXPECT_EQ(NSImage::imageNamed("star"), star);

    auto retina = NSImage::imageNamed("retina");
    ASSERT_NE(retina, nullptr);
    EXPECT_EQ(retina->size(), (CGSize{20, 10}));

    ASSERT_NE(NSImage::imageNamed("icon.tiff.png"), nullptr);
    EXPECT_EQ(NSImage::imageNamed("missing"), nullptr);
}

TEST_F(NSImageNamed, NamesOutsideTheFolderAndNonImagesFindNothing) {
    // This file exists and has a valid header, so the null for "../outside" comes from the name
    // leading out of the folder, not from a missing file.
    writePNGHeader(root / "outside.png", 4, 4);
    std::ofstream(folder / "notes.png") << "not an image";
    EXPECT_EQ(NSImage::imageNamed("../outside"), nullptr);
    EXPECT_EQ(NSImage::imageNamed(".."), nullptr);
    EXPECT_EQ(NSImage::imageNamed("notes"), nullptr);
    EXPECT_EQ(NSImage::imageWithContentsOfFile(folder / "none.png"), nullptr);

    EXPECT_EQ(NSImage::imageNamed("anything"), nullptr);
}

TEST_F(NSImageNamed, ImagesRegisterUnderOneNameAtATime) {
    auto dot = std::make_shared<NSImage>(CGSize{8, 8});
    EXPECT_TRUE(dot->setName("dot"));
    EXPECT_EQ(NSImage::imageNamed("dot"), dot);
    // Taking a new name gives up the old one, so "dot" is free again on the next line.
    EXPECT_TRUE(dot->setName("point"));
    EXPECT_EQ(NSImage::imageNamed("dot"), nullptr);
    EXPECT_EQ(NSImage::imageNamed("point"), dot);

    auto other = std::make_shared<NSImage>(CGSize{1, 1});
    // A name held by another image is refused, and the refused image stays without a name.
    EXPECT_FALSE(other->setName("point"));
    EXPECT_EQ(other->name(), std::nullopt);
    NSImage unshared(CGSize{1, 1});
    // An image that no shared_ptr owns cannot be registered, which is why the others here are made
    // with make_shared.
    EXPECT_FALSE(unshared.setName("loose"));

    EXPECT_TRUE(dot->setName(std::nullopt));
    EXPECT_EQ(NSImage::imageNamed("point"), nullptr);
}

TEST(NSImage, DrawnImagesKeepTheirHandler) {
    int calls = 0;
    auto image = NSImage::imageWithSize({10, 20}, true, [&calls](CGRect rect) {
        ++calls;
        // The answer depends on the rectangle, so a true result below also shows that the
        // rectangle reached the handler unchanged.
        return rect.size.width == 10;
    });
    EXPECT_EQ(image->size(), (CGSize{10, 20}));
    EXPECT_TRUE(image->isValid());
    ASSERT_EQ(image->representations().size(), 1u);
    auto rep = std::dynamic_pointer_cast<NSCustomImageRep>(image->representations()[0]);
    ASSERT_NE(rep, nullptr);
    EXPECT_TRUE(rep->isFlipped());
    EXPECT_TRUE(rep->drawingHandler()(CGRect(0, 0, 10, 20)));
    // One call in total: creating the image and asking for its size and validity did not run the
    // handler.
    EXPECT_EQ(calls, 1);

    image->removeRepresentation(rep.get());
    // Validity needs a representation; removing the only one ends it.
    EXPECT_FALSE(image->isValid());
    EXPECT_FALSE(NSImage(CGSize{0, 0}).isValid());
}

TEST_F(NSImageNamed, AGivenBundlesImageIsFoundWithoutBeingRegistered) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ondrix-bundle-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::filesystem::path other = pattern;
    std::filesystem::create_directories(other / "Resources");
    writePNGHeader(other / "Resources" / "Toolbar Button - Expand Top.png", 16, 16);
    writePNGHeader(other / "Resources" / "Toolbar Button - Expand Top@2x.png", 32, 32);
    writePNGHeader(other / "Resources" / "editor.copy.png", 16, 16);
    Bundle bundle(other.string());

    auto image = imageForResource(bundle, "Toolbar Button - Expand Top");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (CGSize{16, 16}));
    EXPECT_EQ(image->representations().size(), 2u);
    EXPECT_FALSE(image->name()) << "not registered";
    // The main bundle is still the fixture's directory, and the lookup above left nothing in the
    // registry that this one could find.
    EXPECT_EQ(NSImage::imageNamed("Toolbar Button - Expand Top"), nullptr) << "not in the main bundle";
    EXPECT_NE(imageForResource(bundle, "editor.copy"), nullptr) << "a dotted name finds its PNG";
    EXPECT_EQ(imageForResource(bundle, "missing"), nullptr);
    // This path leads back to a file that exists, yet the name is turned down because it climbs
    // out of the folder.
    EXPECT_EQ(imageForResource(bundle, "../Resources/Toolbar Button - Expand Top"), nullptr);
    std::filesystem::remove_all(other);
}

namespace {

// Paints nothing; remembers the bitmaps it was asked to paint into.
class FakeGraphicsBackend : public NSGraphicsBackend {
public:
    CGFloat mainScreenBackingScaleFactor() const override { return 2; }
    std::unique_ptr<CGContext> makeBitmapContext(NSBitmapImageRep& bitmap) override {
        bitmaps.push_back(&bitmap);
        // Writing a byte here requires that the bitmap already has its storage when a context is
        // made for it, so images of no size must not get this far.
        bitmap.bitmapData()[0] = 0xFF;
        return std::make_unique<ondrix::testing::RecordingCGContext>();
    }
    // Addresses only, not owned: they serve to tell whether later locks reuse a bitmap.
    std::vector<NSBitmapImageRep*> bitmaps;
};

// Clears the static backend and current context after a test, since outer dies with the fixture
// and must not stay current.
class NSImageFocus : public testing::Test {
protected:
    void TearDown() override {
        NSGraphicsContext::setBackend(nullptr);
        NSGraphicsContext::setCurrentContext(nullptr);
    }
    NSGraphicsContext outer{std::make_unique<ondrix::testing::RecordingCGContext>()};
};

}  // namespace

TEST_F(NSImageFocus, DrawsIntoOneBitmapAtTheMainScreensScale) {
    auto backend = std::make_shared<FakeGraphicsBackend>();
    NSGraphicsContext::setBackend(backend);
    NSGraphicsContext::setCurrentContext(&outer);
    NSImage image(CGSize{10, 5});

    // Locking makes a bitmap through the backend and puts its context in place of outer; unlocking
    // brings outer back and leaves the bitmap as the image's one representation.
    image.lockFocus();
    auto* drawing = NSGraphicsContext::currentContext();
    ASSERT_NE(drawing, nullptr);
    EXPECT_NE(drawing, &outer);
    image.unlockFocus();
    EXPECT_EQ(NSGraphicsContext::currentContext(), &outer);
    ASSERT_EQ(image.representations().size(), 1u);
    auto bitmap = std::dynamic_pointer_cast<NSBitmapImageRep>(image.representations()[0]);
    ASSERT_NE(bitmap, nullptr);
    // 10 by 5 points at the fake's scale of 2 make 20 by 10 pixels, while the size stays in
    // points.
    EXPECT_EQ(bitmap->pixelsWide(), 20);
    EXPECT_EQ(bitmap->pixelsHigh(), 10);
    EXPECT_EQ(bitmap->size(), (CGSize{10, 5}));

    // The same bitmap is painted on again, and pairs nest.
    image.lockFocus();
    // The inner unlock returns to the context of the first lock, not to outer; only the second
    // unlock brings outer back.
    image.lockFocus();
    image.unlockFocus();
    EXPECT_NE(NSGraphicsContext::currentContext(), &outer);
    image.unlockFocus();
    EXPECT_EQ(NSGraphicsContext::currentContext(), &outer);
    EXPECT_EQ(image.representations().size(), 1u);
    // Three locks asked for three contexts, all over the same bitmap.
    EXPECT_EQ(backend->bitmaps, (std::vector<NSBitmapImageRep*>(3, bitmap.get())));
}

TEST_F(NSImageFocus, WithoutABackendOrASizeThereIsNoContextToDrawInto) {
    NSGraphicsContext::setCurrentContext(&outer);
    NSImage image(CGSize{10, 10});
    // Even with nothing to draw into, the lock replaces the current context, with null, so that
    // drawing does not land in outer. The matching unlock is still needed to restore it.
    image.lockFocus();
    EXPECT_EQ(NSGraphicsContext::currentContext(), nullptr);
    image.unlockFocus();
    EXPECT_EQ(NSGraphicsContext::currentContext(), &outer);
    EXPECT_TRUE(image.representations().empty());

    NSGraphicsContext::setBackend(std::make_shared<FakeGraphicsBackend>());
    // One zero side is enough to get no bitmap, even with a backend set.
    NSImage empty(CGSize{0, 10});
    empty.lockFocus();
    EXPECT_EQ(NSGraphicsContext::currentContext(), nullptr);
    empty.unlockFocus();
    EXPECT_TRUE(empty.representations().empty());
    // An unmatched unlock changes nothing.
    empty.unlockFocus();
    EXPECT_EQ(NSGraphicsContext::currentContext(), &outer);
}
