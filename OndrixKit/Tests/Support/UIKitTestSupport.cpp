/*
 * Reads generated files back as lines so that tests can compare one method's body or the error
 * messages of a whole result. The text is first split at line feeds, then a body is found by
 * indentation alone, without counting braces. The fixture switches the runtime's unit-testing flag
 * off before each test.
 */
#include "Support/UIKitTestSupport.h"

#include "vynRuntime/RuntimeInfo.h"

namespace ondrix::test {

void UIKitGenerationTest::SetUp()
{
    qo::RuntimeInfo::setUnitTesting(false);
}

std::vector<std::string> linesOf(const GeneratorFile& file)
{
    std::vector<std::string> lines;
    std::string line;
    for (const char c : file.text()) {
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += c;
        }
    }
    // A final line feed adds no empty line: "a\nb\n" and "a\nb" both give two lines.
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> methodBody(const GeneratorFile& file, std::string_view declaration)
{
    const auto lines = linesOf(file);
    std::vector<std::string> body;
    std::size_t i = 0;
    while (i < lines.size() && lines[i].find(declaration) == std::string::npos)
        ++i;
    if (i == lines.size())
        return body;
    const auto indent = lines[i].find_first_not_of(' ');
    // For a declaration indented by three spaces the body ends at the line that is exactly three
    // spaces and a brace; a nested brace at six spaces stays in the body.
    const std::string closing = std::string(indent, ' ') + "}";
    for (++i; i < lines.size() && lines[i] != closing; ++i) {
        const auto start = lines[i].find_first_not_of(' ');
        if (start != std::string::npos)
            body.push_back(lines[i].substr(start));
    }
    return body;
}

std::vector<std::string> errorMessages(const GeneratorResult& result)
{
    std::vector<std::string> messages;
    for (const auto& error : result.allProcessingErrors())
        messages.push_back(error.kind().message());
    for (const auto& error : result.allEncodingErrors())
        messages.push_back(error.kind().message());
    return messages;
}

}  // namespace ondrix::test
