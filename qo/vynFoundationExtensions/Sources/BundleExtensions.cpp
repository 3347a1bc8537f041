/*
 * Turns bundle keys and location statuses into text and looks up resources by name or by file
 * name. The throwing lookups all end in urlForResource, which turns an empty result into a
 * BundleError; the one with a subdirectory returns the empty result to the caller.
 */
#include "vynFoundationExtensions/BundleExtensions.h"

#include "Foundation/NSPathUtilities.h"

namespace qo {

std::string rawValue(Bundle::Key key) {
    switch (key) {
    case Bundle::Key::CFBundleVersion: return "CFBundleVersion";
    case Bundle::Key::CFBundleShortVersionString: return "CFBundleShortVersionString";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// Compares against rawValue(), so each spelling is kept in one place; a new key must also join
// this list to be found.
std::optional<Bundle::Key> bundleKeyFromRawValue(std::string_view text) {
    for (auto key : {Bundle::Key::CFBundleVersion, Bundle::Key::CFBundleShortVersionString})
        if (rawValue(key) == text) return key;
    return std::nullopt;
}

// The base class is initialised first, so the message is built before the two strings are moved
// into the members.
BundleError::BundleError(std::string name, std::string extension)
    : std::runtime_error("missedURLForResource(name: \"" + name + "\", extension: \"" + extension + "\")"),
      name_(std::move(name)), extension_(std::move(extension)) {}

BundleError BundleError::missedURLForResource(std::string name, std::string extension) {
    return BundleError(std::move(name), std::move(extension));
}

std::optional<nlohmann::json> value(const Bundle& bundle, Bundle::Key key) {
    return bundle.objectForInfoDictionaryKey(rawValue(key));
}

URL urlForResource(const Bundle& bundle, const std::string& name, const std::string& extension) {
    auto url = bundle.URLForResource(name, extension);
    if (!url) throw BundleError::missedURLForResource(name, extension);
    return *url;
}

// "notes.en.txt" is looked up as name "notes.en" with extension "txt", and a failure reports those
// two parts.
URL urlForFile(const Bundle& bundle, const std::string& fileName) {
    return urlForResource(bundle, NSStringPath::stringByDeletingPathExtension(fileName),
                          NSStringPath::pathExtension(fileName));
}

std::optional<URL> urlForFile(const Bundle& bundle, const std::string& fileName, const std::string& subdirectory) {
    return bundle.URLForResource(NSStringPath::stringByDeletingPathExtension(fileName),
                                 NSStringPath::pathExtension(fileName), subdirectory);
}

std::string description(CLAuthorizationStatus status) {
    switch (status) {
    case CLAuthorizationStatus::notDetermined: return "notDetermined";
    case CLAuthorizationStatus::restricted: return "restricted";
    case CLAuthorizationStatus::denied: return "denied";
    case CLAuthorizationStatus::authorizedAlways: return "authorizedAlways";
    case CLAuthorizationStatus::authorizedWhenInUse: return "authorizedWhenInUse";
    }
    // Covers values outside the listed cases, such as a number cast to the enumeration.
    return "unknown";
}

std::shared_ptr<FileManager> defaultFileManager() { return FileManager::defaultManager(); }

} // namespace qo
