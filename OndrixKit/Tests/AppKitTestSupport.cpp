/*
 * Generates files from a fragment of document objects and cuts the setupUI body out of the first
 * file's text, so that tests can compare plain lines.
 */
#include "AppKitTestSupport.h"

#include "DocumentFixtures.h"
#include "GenerationTestSupport.h"

namespace ondrix::test {

GeneratorResult generatedObjects(std::string_view runtime, std::string_view body)
{
    std::string objects = "<objects>";
    objects += body;
    objects += "</objects>";
    return generateFiles(sourceFromText(documentXML(runtime, objects)), pinnedSettings());
}

std::vector<std::string> setupLines(const GeneratorResult& result)
{
    std::vector<std::string> lines;
    if (result.files.empty())
        return lines;
    const std::string& text = result.files.front().text();
    const std::string start = "   private func setupUI() {\n";
    std::size_t at = text.find(start);
    if (at == std::string::npos)
        return lines;
    at += start.size();
    const std::string indent = "      ";
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // On a last line without a newline `end` is npos; substr then simply takes the rest of the
        // text.
        std::string line = text.substr(at, end - at);
        // Only a brace at the method's own indentation ends the body, so deeper closing braces are
        // kept.
        if (line == "   }")
            break;
        // Just one level is removed: a line indented by nine spaces keeps three.
        if (line.rfind(indent, 0) == 0)
            line.erase(0, indent.size());
        lines.push_back(std::move(line));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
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
