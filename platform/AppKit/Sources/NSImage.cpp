/*
 * Builds images from files, drawing handlers, bundle resources and system symbols, and keeps a
 * process-wide table of named ones. imageNamed asks that table first, then ThemeIcons, then the
 * main bundle, and registers just what the bundle gave. lockFocus and unlockFocus work as a stack
 * on each image: they point the thread's current graphics context at a bitmap, then put the
 * earlier one back. The mutex guards the table, not an image's own representations or focus stack.
 */
#include "AppKit/NSImage.h"

#include "AppKit/NSGraphicsContext.h"
#include "AppKit/ThemeIcons_p.h"
#include "Foundation/Bundle.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace {

struct NamedImages {
    std::mutex mutex;
    // The table shares ownership, so a registered image lives on until setName takes its name
    // away.
    std::map<std::string, std::shared_ptr<NSImage>, std::less<>> images;
};

NamedImages& namedImages() {
    static NamedImages shared;
    return shared;
}

// The representations of a named resource: the file itself, else its PNG and double-density PNG forms.
std::shared_ptr<NSImage> loadResource(const Bundle& bundle, const std::string& name) {
    std::shared_ptr<NSImage> image;
    // The first file that loads creates the image with its own size; a later one changes the size
    // only with fixesSize. A file that is absent or unreadable is skipped.
    auto add = [&](const std::string& file, const std::string& extension, bool fixesSize) {
        auto url = bundle.URLForResource(file, extension);
        if (!url) return;
        auto rep = NSBitmapImageRep::imageRepWithContentsOfFile(url->path());
        if (!rep) return;
        if (!image) image = std::make_shared<NSImage>(rep->size());
        else if (fixesSize) image->setSize(rep->size());
        image->addRepresentation(rep);
    };
    // A name with a dot may be a file name or a name such as "editor.copy".
    if (std::filesystem::path(name).has_extension()) {
        // When no file is called "editor.copy", the search goes on to "editor.copy@2x" and
        // "editor.copy" as PNG files.
        add(name, "", true);
        if (image) return image;
    }
    add(name + "@2x", "png", false);
    add(name, "png", true);
    return image;
}

}  // namespace

std::shared_ptr<NSImage> NSImage::imageWithSize(CGSize size, bool flipped, NSCustomImageRep::DrawingHandler handler) {
    auto image = std::make_shared<NSImage>(size);
    image->addRepresentation(std::make_shared<NSCustomImageRep>(size, flipped, std::move(handler)));
    return image;
}

std::shared_ptr<NSImage> NSImage::imageWithContentsOfFile(const std::filesystem::path& path) {
    auto rep = NSBitmapImageRep::imageRepWithContentsOfFile(path);
    if (!rep) return nullptr;
    auto image = std::make_shared<NSImage>(rep->size());
    image->addRepresentation(std::move(rep));
    return image;
}

std::shared_ptr<NSImage> NSImage::imageWithSystemSymbolName(const std::string& name,
                                                            const std::optional<std::string>& accessibilityDescription) {
    auto image = ThemeIcons::systemSymbol(name);
    if (image) image->mAccessibilityDescription = accessibilityDescription;
    return image;
}

std::shared_ptr<NSImage> NSImage::imageNamed(const Name& name) {
    auto& shared = namedImages();
    {
        // The lock covers the lookup alone, so reading files further down does not hold up other
        // threads.
        std::lock_guard lock(shared.mutex);
        if (auto found = shared.images.find(name); found != shared.images.end()) return found->second;
    }
    // The system's images are read afresh each time and not registered.
    if (auto system = ThemeIcons::systemImage(name)) {
        system->mName = name;
        return system;
    }
    // A name that reaches outside the resource folder finds nothing.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return nullptr;
    auto bundle = Bundle::mainBundle();
    if (!bundle) return nullptr;
    auto image = loadResource(*bundle, name);
    if (!image) return nullptr;
    std::lock_guard lock(shared.mutex);
    // Another thread may have registered the name meanwhile; the first image stays.
    auto [entry, inserted] = shared.images.emplace(name, image);
    // The image that lost such a race stays unnamed and is dropped; its caller gets the registered
    // one.
    if (inserted) image->mName = name;
    return entry->second;
}

bool NSImage::setName(std::optional<Name> name) {
    // This has to come first: a registered image given its own name again would otherwise find
    // itself in the table and be refused.
    if (name == mName) return true;
    auto& shared = namedImages();
    std::lock_guard lock(shared.mutex);
    // lock() gives null for an image no shared pointer owns, where shared_from_this() would throw.
    // When the name is being removed, self also keeps the image alive past the erase, so mName can
    // still be assigned.
    auto self = weak_from_this().lock();
    // Refusals come before the old name is erased, so a failed call leaves both the table and
    // mName as they were.
    if (name && (!self || shared.images.count(*name))) return false;
    if (mName) shared.images.erase(*mName);
    if (name) shared.images.emplace(*name, std::move(self));
    mName = std::move(name);
    return true;
}

void NSImage::addRepresentation(std::shared_ptr<NSImageRep> representation) {
    if (representation) mRepresentations.push_back(std::move(representation));
}

void NSImage::removeRepresentation(const NSImageRep* representation) {
    // Compares addresses, not contents. Null removes nothing, since addRepresentation lets no null
    // in.
    std::erase_if(mRepresentations, [representation](const auto& rep) { return rep.get() == representation; });
}

std::shared_ptr<NSImage> imageForResource(const Bundle& bundle, const NSImage::Name& name) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return nullptr;
    return loadResource(bundle, name);
}

// What one lockFocus has to undo. The previous context is borrowed, the other two are owned;
// context is declared after bitmap so that it is destroyed before the bitmap it paints into.
struct NSImage::Focus {
    NSGraphicsContext* previous = nullptr;
    std::shared_ptr<NSBitmapImageRep> bitmap;
    std::unique_ptr<NSGraphicsContext> context;
};

void NSImage::lockFocus() {
    auto focus = std::make_shared<Focus>();
    focus->previous = NSGraphicsContext::currentContext();
    auto backend = NSGraphicsContext::backend();
    if (backend && mSize.width > 0 && mSize.height > 0) {
        CGFloat scale = backend->mainScreenBackingScaleFactor();
        // Rounded up so that a part of a pixel still gets a whole one: 10.25 points at scale 2 are
        // 20.5, hence 21 pixels.
        auto wide = std::int64_t(std::ceil(mSize.width * scale)), high = std::int64_t(std::ceil(mSize.height * scale));
        for (const auto& rep : mRepresentations) {
            auto bitmap = std::dynamic_pointer_cast<NSBitmapImageRep>(rep);
            // as_const picks the bitmapData that answers null for a bitmap without pixels in
            // memory; the other overload would allocate them. A bitmap read from a file and never
            // drawn into is therefore passed over, not painted on as if it were blank.
            if (bitmap && std::as_const(*bitmap).bitmapData() && bitmap->pixelsWide() == wide &&
                bitmap->pixelsHigh() == high && bitmap->size() == mSize) {
                focus->bitmap = bitmap;
                break;
            }
        }
        if (!focus->bitmap) {
            focus->bitmap = std::make_shared<NSBitmapImageRep>(wide, high);
            // A new bitmap counts one point per pixel. Giving it the image's size sets its density
            // and lets the next lockFocus match it for reuse.
            focus->bitmap->setSize(mSize);
        }
        focus->context = NSGraphicsContext::graphicsContextWithBitmapImageRep(*focus->bitmap);
    }
    NSGraphicsContext::setCurrentContext(focus->context.get());
    // Pushed even when there is no context, so that each unlockFocus takes off the entry of its
    // own lockFocus.
    mFocusStack.push_back(std::move(focus));
}

void NSImage::unlockFocus() {
    if (mFocusStack.empty()) return;
    auto focus = std::move(mFocusStack.back());
    mFocusStack.pop_back();
    // Noted now because the reset below leaves the pointer null either way.
    bool painted = focus->context != nullptr;
    // The pixels are written when the context goes.
    focus->context.reset();
    NSGraphicsContext::setCurrentContext(focus->previous);
    if (!painted) return;
    // A reused bitmap is in the list already and must not be listed twice.
    if (std::find(mRepresentations.begin(), mRepresentations.end(), focus->bitmap) == mRepresentations.end()) {
        addRepresentation(std::move(focus->bitmap));
    }
}
