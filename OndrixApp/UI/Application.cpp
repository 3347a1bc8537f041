#include "OndrixAppUI/Application.h"

#include "OndrixApp/App.h"
#include "OndrixApp/AppLog.h"

#include "Foundation/NSUserDefaults.h"

#include <cstdio>

namespace ondrix {

namespace {

// Quoted, with quotes, backslashes and control characters escaped, so that a path cannot break the line.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char escaped[12];
                std::snprintf(escaped, sizeof escaped, "\\u{%X}", unsigned(c));
                out += escaped;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

}  // namespace

std::string describingPaths(const std::vector<std::string>& paths)
{
    std::string out = "[";
    for (std::size_t i = 0; i < paths.size(); ++i)
        out += (i ? ", " : "") + quoted(paths[i]);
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
