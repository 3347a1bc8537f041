/*
 * Builds the text of an AppError: payload, shortened source position, then the app version if the
 * main bundle has both version and build as text.
 */
#include "vynTypes/AppError.h"

#include "Foundation/Bundle.h"
#include "vynTypes/BuildInfo.h"

namespace qo {

namespace {

std::optional<std::string> infoText(const Bundle& bundle, const std::string& key)
{
    auto value = bundle.objectForInfoDictionaryKey(key);
    if (!value)
        return std::nullopt;
    if (const std::string* text = value->stringValue())
        return *text;
    return std::nullopt;
}

std::string sourcePath(std::string path)
{
    // With root "/src", "/src/ui/A.cpp" becomes "ui/A.cpp", and in a release build just "A.cpp".
    // The added slash keeps "/src2" from matching.
    const std::string root = BuildInfo::sourceRootPath() + "/";
    for (std::size_t at = path.find(root); at != std::string::npos; at = path.find(root, at))
        path.erase(at, root.size());
    if (BuildInfo::isRelease()) {
        auto slash = path.rfind('/');
        if (slash != std::string::npos)
            path.erase(0, slash + 1);
    }
    return path;
}

} // namespace

std::string appErrorDescription(const std::string& payload, const std::string& file, int line)
{
    std::string text = payload + "\nSource: " + sourcePath(file) + ":" + std::to_string(line);
    auto bundle = Bundle::mainBundle();
    auto version = infoText(*bundle, "CFBundleShortVersionString");
    auto build = infoText(*bundle, "CFBundleVersion");
    // Version 1.2 and build 34 read "1.2x34"; if either is missing, the whole line is dropped.
    if (version && build)
        text += "\nApp version: " + *version + "x" + *build;
    return text;
}

} // namespace qo
