#include "AppKit/NSImage.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

struct NamedImages {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<NSImage>, std::less<>> images;
    std::optional<std::filesystem::path> folder;
};

NamedImages& namedImages() {
    static NamedImages shared;
    return shared;
}

// The representations of a named resource: the file itself, or its PNG and double-density PNG forms.
std::shared_ptr<NSImage> loadResource(const std::filesystem::path& folder, const std::string& name) {
    std::shared_ptr<NSImage> image;
    auto add = [&image](const std::filesystem::path& path, bool fixesSize) {
        auto rep = NSBitmapImageRep::imageRepWithContentsOfFile(path);
        if (!rep) return;
        if (!image) image = std::make_shared<NSImage>(rep->size());
        else if (fixesSize) image->setSize(rep->size());
        image->addRepresentation(rep);
    };
    if (std::filesystem::path(name).has_extension()) {
        add(folder / name, true);
        return image;
    }
    add(folder / (name + "@2x.png"), false);
    add(folder / (name + ".png"), true);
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

std::shared_ptr<NSImage> NSImage::imageNamed(const Name& name) {
    auto& shared = namedImages();
    std::optional<std::filesystem::path> folder;
    {
        std::lock_guard lock(shared.mutex);
        if (auto found = shared.images.find(name); found != shared.images.end()) return found->second;
        folder = shared.folder;
    }
    // A name that reaches outside the resource folder finds nothing.
    if (!folder || name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return nullptr;
    auto image = loadResource(*folder, name);
    if (!image) return nullptr;
    std::lock_guard lock(shared.mutex);
    // Another thread may have registered the name meanwhile; the first image stays.
    auto [entry, inserted] = shared.images.emplace(name, image);
    if (inserted) image->mName = name;
    return entry->second;
}

void NSImage::setResourceFolder(std::optional<std::filesystem::path> folder) {
    auto& shared = namedImages();
    std::lock_guard lock(shared.mutex);
    shared.folder = std::move(folder);
}

std::optional<std::filesystem::path> NSImage::resourceFolder() {
    auto& shared = namedImages();
    std::lock_guard lock(shared.mutex);
    return shared.folder;
}

bool NSImage::setName(std::optional<Name> name) {
    if (name == mName) return true;
    auto& shared = namedImages();
    std::lock_guard lock(shared.mutex);
    auto self = weak_from_this().lock();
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
    std::erase_if(mRepresentations, [representation](const auto& rep) { return rep.get() == representation; });
}
