/*
 * Turns XML snippets into nodes, and code units and errors into plain strings that tests can
 * compare. Lines and messages keep the order of their input, and a unit that writes several lines
 * adds them one after another.
 */
#include "Support/TextTestSupport.h"

#include "Foundation/Data.h"
#include "vynFoundationTypes/QORTransformer.h"

namespace ondrix::test {

std::shared_ptr<qo::TagNode> nodeFromXML(std::string_view xml)
{
    qo::QORTransformer reader{Data(xml)};
    // The cast gives null when the root is not a tag node.
    return std::dynamic_pointer_cast<qo::TagNode>(reader.transform());
}

std::vector<std::string> writtenLines(const std::vector<CodeUnitPtr>& units, const EncodingContext& context)
{
    std::vector<std::string> lines;
    for (const auto& unit : units) {
        for (const auto& line : unit->codeInContext(context))
            lines.push_back(line->code().string());
    }
    return lines;
}

std::vector<std::string> messagesOf(const std::vector<OndrixError>& errors)
{
    std::vector<std::string> messages;
    for (const auto& error : errors)
        messages.push_back(error.kind().message());
    return messages;
}

}  // namespace ondrix::test
