/*
 * Lays out a whole generated class file as a list of lines with depths, then hands that list on in
 * different forms. One layout function fixes the order: header, imports, type aliases, class head,
 * variables, constructors, methods, closing brace. Both render calls and the laid-out file start
 * from it, so a change to the order reaches all three. Member indentation is kept as depth in the
 * layout, while memberLines puts the indent straight into the text.
 */
#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Generator/ClassTemplate.h"
#include "OndrixKit/Generation/Generator/Generator.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ConstructorType.h"

namespace ondrix {

namespace {

// The class file's lines as they will be written.
IndentedLines classLayout(const ClassTemplate& classTemplate, const EncodingSettings& settings)
{
    const auto blank = [] { return IndentedLine{SourceIdentity::make("", SourceCode::empty())}; };
    const auto indent = SourceCode::whitespace(settings.indent());
    IndentedLines lines = unindented(classTemplate.headerLines(settings));
    const auto append = [&lines](const std::vector<SourceIdentityPtr>& more) {
        for (const auto& line : more)
            lines.push_back({line});
    };

    lines.push_back(blank());
    append(classTemplate.importLines());
    lines.push_back(blank());
    // No blank line is pushed after these, because the alias lines bring their own when there are
    // any.
    append(classTemplate.typeAliasLines());
    auto head = SourceCode::expand("class [*]: [*]", {SourceCode::className(classTemplate.name()),
                                                      SourceCode::token(classTemplate.superClass(),
                                                                        SourceCode::ID::superClassName)});
    // Protocols follow the superclass in the order they were added. Superclass UIView with
    // protocols A and B gives "class Name: UIView, A, B {".
    for (const auto& protocol : classTemplate.protocols())
        head += SourceCode::comma() + SourceCode::space() + SourceCode::systemClassName(protocol);
    head += SourceCode::space() + SourceCode::leftCurlyBracket();
    lines.push_back({SourceIdentity::make("", std::move(head))});
    // The blank line belongs to the variables, so a class without any gets no gap under its head.
    if (!classTemplate.variables().empty()) {
        lines.push_back(blank());
        for (const auto& variable : classTemplate.variables()) {
            for (const auto& line : variableUnit(variable, settings)->codeInContext(settings))
                lines.push_back(alwaysIndented(line, indent));
        }
    }
    for (const auto& constructor : classTemplate.constructors()) {
        lines.push_back(blank());
        append(constructor->encode());
    }
    // An empty method is skipped before its blank line is pushed, otherwise two blank lines would
    // stand together. The lines are taken by value, so raising the depth changes only this copy.
    // Lines without code keep their depth and are not marked as members, which keeps indentation
    // off blank lines.
    for (const auto& method : classTemplate.methods()) {
        if (method.isEmpty())
            continue;
        lines.push_back(blank());
        // Members as memberLines makes them.
        for (auto line : methodLayout(method, settings)) {
            if (!line.line->code().isEmpty()) {
                ++line.depth;
                line.isMember = true;
            }
            lines.push_back(std::move(line));
        }
    }
    lines.push_back({SourceIdentity::make("", SourceCode::expand("}"))});
    lines.push_back(blank());
    return lines;
}

}  // namespace

std::vector<SourceIdentityPtr> Generator::render(const ClassTemplate& classTemplate, const EncodingSettings& settings)
{
    return writtenLines(classLayout(classTemplate, settings), SourceCode::whitespace(settings.indent()),
                        SourceCode::empty());
}

std::vector<SourceIdentityPtr> Generator::renderFile(const ClassTemplate& classTemplate,
                                                     const EncodingSettings& settings)
{
    return writtenLines(classLayout(classTemplate, settings), SourceCode::whitespace(settings.indent()),
                        SourceCode::newLine());
}

GeneratorFile Generator::laidOutFile(const ClassTemplate& classTemplate, const EncodingSettings& settings)
{
    return GeneratorFile(classLayout(classTemplate, settings), SourceCode::whitespace(settings.indent()),
                         SourceCode::newLine());
}

// Puts one indent in front of each line that has code and passes empty lines through as the same
// objects. The error flag is cleared on the indented lines only.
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
        auto member = line->withCode(indent + line->code());
        member->setHasErrors(false);
        members.push_back(std::move(member));
    }
    return members;
}

}  // namespace ondrix
