#include "OndrixAppUI/Application.h"

#include "OndrixApp/App.h"
#include "OndrixApp/AppLog.h"

#include "Foundation/NSUserDefaults.h"
#include "OndrixKit/Parsing/Encoding/SourceCode.h"

namespace ondrix {

std::string describingPaths(const std::vector<std::string>& paths)
{
    // Each escaped as a Swift literal, so that a path cannot break the line.
    std::string out = "[";
    for (std::size_t i = 0; i < paths.size(); ++i)
        out += std::string(i ? ", " : "") + "\"" + escapedStringLiteral(paths[i]) + "\"";
    return out + "]";
}

Application::Application()
{
    setDelegate(this);
    NSUserDefaults::standard()->registerDefaults({{"NSApplicationCrashOnExceptions", Any(true)}});
    App::shared().initialize();
}

void Application::applicationOpenFiles(const std::vector<std::string>& filenames)
{
    appLog()->verbose("Opening files: " + describingPaths(filenames));
}

}  // namespace ondrix
