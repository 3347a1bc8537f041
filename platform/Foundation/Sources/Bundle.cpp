/*
 * Finds and reads bundles. Building one loads its Info.plist into a dictionary once, and later
 * lookups use that copy, while resource lookups go to the disk on each call. The main bundle is
 * made on the first request from the executable's location, unless one has been set before, and is
 * then shared under a mutex.
 */
#include "Foundation/Bundle.h"

#include "Foundation/FileManager.h"
#include "Foundation/NSPathUtilities.h"
#include "Foundation/PropertyListSerialization.h"

#include <unistd.h>

#include <mutex>

namespace {

// Guards mainInstance, which is read, created and replaced only while this lock is held.
std::mutex mainMutex;
std::shared_ptr<Bundle> mainInstance;

std::string executablePath() {
    std::string buffer(4096, '\0');
    // readlink writes no terminator and returns the length, so the buffer is cut to that length
    // below.
    auto length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return "./";
    buffer.resize(static_cast<std::size_t>(length));
    return buffer;
}

// The executable's folder when it holds the information file (the build tree); else, for an installed
// program in <prefix>/bin, the folder <prefix>/share/<program name> when that holds one.
std::string mainBundleFolder() {
    std::string executable = executablePath();
    std::string folder = NSStringPath::stringByDeletingLastPathComponent(executable);
    auto holdsInfo = [](const std::string& candidate) {
        return FileManager::defaultManager()->fileExistsAtPath(NSStringPath::stringByAppendingPathComponent(candidate, "Info.plist"));
    };
    if (holdsInfo(folder)) return folder;
    // For /usr/bin/app the folder is /usr/bin, its parent is /usr, and the candidate becomes
    // /usr/share/app.
    std::string installed = NSStringPath::stringByDeletingLastPathComponent(folder) + "/share/" +
                            NSStringPath::lastPathComponent(executable);
    return holdsInfo(installed) ? installed : folder;
}

} // namespace

Bundle::Bundle(std::string path) : path_(std::move(path)) {
    auto bytes = FileManager::defaultManager()->contentsAtPath(NSStringPath::stringByAppendingPathComponent(path_, "Info.plist"));
    if (!bytes) return;
    try {
        auto list = PropertyListSerialization::propertyListFrom(*bytes);
        // A list whose top level is not a dictionary leaves info_ empty, just as a missing file
        // does.
        if (const AnyDictionary* dictionary = list.dictionaryValue()) info_ = *dictionary;
    } catch (const PropertyListSerialization::ReadError&) {
        // An unreadable information file counts as an empty one.
    }
}

std::shared_ptr<Bundle> Bundle::mainBundle() {
    std::lock_guard lock(mainMutex);
    // Creation happens under the lock, so threads that race on the first call get the same bundle.
    // After setMainBundle(nullptr) the next call searches again.
    if (!mainInstance) mainInstance = std::make_shared<Bundle>(mainBundleFolder());
    return mainInstance;
}

void Bundle::setMainBundle(std::shared_ptr<Bundle> bundle) {
    std::lock_guard lock(mainMutex);
    mainInstance = std::move(bundle);
}

std::shared_ptr<Bundle> Bundle::bundleWithPath(const std::string& path) {
    bool isDirectory = false;
    // A plain file at the path gives null too. The folder need not hold an Info.plist.
    if (!FileManager::defaultManager()->fileExistsAtPath(path, isDirectory) || !isDirectory) return nullptr;
    return std::make_shared<Bundle>(path);
}

std::string Bundle::resourcePath() const { return NSStringPath::stringByAppendingPathComponent(path_, "Resources"); }

std::optional<std::string> Bundle::bundleIdentifier() const {
    auto value = objectForInfoDictionaryKey("CFBundleIdentifier");
    if (!value) return std::nullopt;
    return value->as<std::string>();
}

std::optional<Any> Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    const Any* value = info_.find(Any(key));
    if (!value) return std::nullopt;
    return *value;
}

std::optional<URL> Bundle::URLForResource(const std::string& name, const std::string& extension,
                                          const std::string& subdirectory) const {
    if (name.empty()) return std::nullopt;
    auto folder = NSStringPath::stringByAppendingPathComponent(resourcePath(), subdirectory);
    // "icon" with "png" gives "icon.png"; an empty extension adds no dot.
    auto file = extension.empty() ? name : name + "." + extension;
    auto path = NSStringPath::stringByAppendingPathComponent(folder, file);
    bool isDirectory = false;
    if (!FileManager::defaultManager()->fileExistsAtPath(path, isDirectory)) return std::nullopt;
    // A folder can be a resource too, and the flag passes that on to the URL.
    return URL::fileURLWithPath(path, isDirectory);
}
