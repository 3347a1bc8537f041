#include "Support/AKControlTestSupport.h"

#include <algorithm>

namespace ondrix::test {

std::string controlDocument(std::string_view tag, std::string_view attributes, std::string_view inside)
{
    return "<view id=\"root\"><subviews><" + std::string(tag) + " id=\"c\" " + std::string(attributes) + ">" +
           std::string(inside) + "</" + std::string(tag) + "></subviews></view>";
}

std::vector<std::string> controlLines(std::string_view tag, std::string_view attributes, std::string_view inside,
                                      std::string_view prefix)
{
    const auto result = generatedObjects("MacOSX.Cocoa", controlDocument(tag, attributes, inside));
    return linesStartingWith(setupLines(result), prefix);
}

std::vector<std::string> macOS11Block(const std::vector<std::string>& lines)
{
    auto line = std::find(lines.begin(), lines.end(), "if #available(macOS 11.0, *) {");
    if (line == lines.end())
        return {};
    const auto end = std::find(line, lines.end(), "}");
    return {line + 1, end};
}

}  // namespace ondrix::test
