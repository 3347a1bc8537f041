#pragma once
// A bundle: a folder holding an information file ("Info.plist", a property list whose top level is a
// dictionary) and a "Resources" folder.
// The main bundle is the folder of the running executable, or for a program installed in <prefix>/bin the
// folder <prefix>/share/<program name>, unless start-up (or a test) installs another.

#include "Foundation/Any.h"
#include "Foundation/URL.h"

#include <memory>
#include <optional>
#include <string>

class Bundle {
public:
    // Typed keys of the information file; the extension library gives their texts.
    enum class Key { CFBundleVersion, CFBundleShortVersionString };

    // Reads the information file; a missing or unreadable one gives an empty dictionary.
    explicit Bundle(std::string path);

    static std::shared_ptr<Bundle> mainBundle();
    static void setMainBundle(std::shared_ptr<Bundle> bundle);
    // None when the folder does not exist.
    static std::shared_ptr<Bundle> bundleWithPath(const std::string& path);

    const std::string& bundlePath() const { return path_; }
    std::string resourcePath() const;
    // "CFBundleIdentifier" of the information file.
    std::optional<std::string> bundleIdentifier() const;
    const AnyDictionary& infoDictionary() const { return info_; }
    // The entry of the information file, or none.
    std::optional<Any> objectForInfoDictionaryKey(const std::string& key) const;

    // The existing resource "name.extension" (or "name" for an empty extension) in the resource folder
    // or in its subdirectory.
    std::optional<URL> URLForResource(const std::string& name, const std::string& extension,
                                      const std::string& subdirectory = {}) const;

private:
    std::string path_;
    AnyDictionary info_;
};
