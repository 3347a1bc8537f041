#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Constructors/ConstructorType.h"
#include "OndrixKit/Generation/Generator/ClassTemplate.h"
#include "OndrixKit/Generation/Generator/Generator.h"

namespace ondrix {

std::vector<SourceIdentityPtr> Generator::render(const ClassTemplate& classTemplate, const EncodingSettings& settings)
{
    const auto blank = [] { return SourceIdentity::make("", SourceCode::empty()); };
    const auto indent = SourceCode::whitespace(settings.indent());
    std::vector<SourceIdentityPtr> lines = classTemplate.headerLines(settings);
    const auto append = [&lines](const std::vector<SourceIdentityPtr>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    };

    lines.push_back(blank());
    append(classTemplate.importLines());
    lines.push_back(blank());
    append(classTemplate.typeAliasLines());
    lines.push_back(SourceIdentity::make(
        "", SourceCode::expand("class [*]: [*] {", {SourceCode::className(classTemplate.name()),
                                                    SourceCode::token(classTemplate.superClass(),
                                                                      SourceCode::ID::superClassName)})));
    if (!classTemplate.variables().empty()) {
        lines.push_back(blank());
        for (const auto& variable : classTemplate.variables()) {
            for (const auto& line : variableUnit(variable, settings)->codeInContext(settings))
                lines.push_back(line->prepending(indent));
        }
    }
    for (const auto& constructor : classTemplate.constructors()) {
        lines.push_back(blank());
        append(constructor->encode());
    }
    for (const auto& method : classTemplate.methods()) {
        if (method.isEmpty())
            continue;
        lines.push_back(blank());
        append(memberLines(methodLines(method, settings), settings));
    }
    lines.push_back(SourceIdentity::make("", SourceCode::expand("}")));
    lines.push_back(blank());
    return lines;
}

std::vector<SourceIdentityPtr> Generator::memberLines(const std::vector<SourceIdentityPtr>& lines,
                                                      const EncodingSettings& settings)
{
    const auto indent = SourceCode::whitespace(settings.indent());
    std::vector<SourceIdentityPtr> members;
    members.reserve(lines.size());
    for (const auto& line : lines) {
        if (line->code().isEmpty()) {
            members.push_back(line);
            continue;
        }
        members.push_back(SourceIdentity::make(line->nodeID(), line->attributeID(), indent + line->code()));
    }
    return members;
}

}  // namespace ondrix
