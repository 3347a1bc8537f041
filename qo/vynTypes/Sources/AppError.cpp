#include "vynTypes/AppError.h"

#include "vynTypes/BuildInfo.h"
#include "vynTypes/MainBundle.h"

namespace qo {

namespace {

std::string sourcePath(std::string path)
{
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
    auto version = mainBundleInfoText("CFBundleShortVersionString");
    auto build = mainBundleInfoText("CFBundleVersion");
    if (version && build)
        text += "\nApp version: " + *version + "x" + *build;
    return text;
}

} // namespace qo
