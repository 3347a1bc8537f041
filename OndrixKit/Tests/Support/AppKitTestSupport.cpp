#include "Support/AppKitTestSupport.h"

namespace ondrix::test {

std::vector<std::string> setupLines(const GeneratorResult& result)
{
    std::vector<std::string> body;
    if (result.files.empty())
        return body;
    const auto lines = linesOf(result.files.front());
    auto line = lines.begin();
    while (line != lines.end() && *line != "   private func setupUI() {")
        ++line;
    const std::string indent = "      ";
    for (; line != lines.end() && ++line != lines.end() && *line != "   }";)
        body.push_back(line->rfind(indent, 0) == 0 ? line->substr(indent.size()) : *line);
    return body;
}

std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines, std::string_view prefix)
{
    std::vector<std::string> found;
    for (const auto& line : lines) {
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    }
    return found;
}

}  // namespace ondrix::test
