/*
 * Assembles Swift value expressions from token pieces: constructor calls with labelled arguments,
 * and lists of enumeration cases. zeroNormalizedArguments turns pairs of label and text into the
 * arguments that structureValue takes, and both expression forms share one separator.
 */
#include "OndrixKit/Parsing/Properties/Primitive/StructureValue.h"

#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

namespace ondrix {

SourceCode listSeparator()
{
    return SourceCode::comma() + SourceCode::space();
}

SourceCode structureValue(std::string className, const std::vector<std::pair<std::string, SourceCode>>& arguments)
{
    std::vector<SourceCode> parameters;
    for (const auto& [label, value] : arguments)
        parameters.push_back(SourceCode::methodParameter(label, value));
    // The parentheses are added whatever the number of arguments, so an empty list still gives a
    // call.
    return SourceCode::systemClassName(std::move(className)) + SourceCode::leftParenthesis() +
           joined(parameters, listSeparator()) + SourceCode::rightParenthesis();
}

std::vector<std::pair<std::string, SourceCode>> zeroNormalizedArguments(
    const std::vector<std::pair<std::string, std::string>>& labelledTexts)
{
    std::vector<std::pair<std::string, SourceCode>> arguments;
    // Only the exact text "0.0" changes; "0.00" and "1.0" go through as written.
    for (const auto& [label, text] : labelledTexts)
        arguments.emplace_back(label, SourceCode::numericValue(zeroNormalized(text)));
    return arguments;
}

SourceCode enumerationList(const std::vector<std::string>& names)
{
    std::vector<SourceCode> cases;
    for (const auto& name : names)
        cases.push_back(SourceCode::enumerationValue(name));
    return SourceCode::leftSquareBracket() + joined(cases, listSeparator()) + SourceCode::rightSquareBracket();
}

}  // namespace ondrix
