#include "Support/ContainerTestSupport.h"

#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include <algorithm>

namespace ondrix::test {

bool hasLine(const std::vector<std::string>& lines, std::string_view line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool anyLineContains(const std::vector<std::string>& lines, std::string_view text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::vector<std::string> sortedStatements(const Element& element)
{
    const TestEncodingContext context;
    std::vector<std::string> statements;
    for (const auto& property : element.encodableProperties())
        statements.push_back(property->statement(context).string());
    std::sort(statements.begin(), statements.end());
    return statements;
}

}  // namespace ondrix::test
