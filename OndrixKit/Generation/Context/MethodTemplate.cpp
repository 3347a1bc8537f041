/*
 * Lays out one Swift method from a template: head, super call, top statements, condition groups,
 * bottom statements and closing brace. unitLines() and groupLines() turn code units into lines
 * with depths, methodLayout() puts the sections in order with a blank line before each run of
 * statements, and methodLines() writes the depths out as indentation. Nesting changes only
 * counters, so a statement under several conditions is not rewritten for each of them.
 */
#include "OndrixKit/Generation/Context/MethodTemplate.h"

#include "OndrixKit/Parsing/Encoding/Constructors/Constructor.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"

#include <iterator>
#include <typeinfo>

namespace ondrix {
namespace {

SourceIdentityPtr line(SourceCode code) { return SourceIdentity::make("", std::move(code)); }

void append(IndentedLines& lines, const IndentedLines& more) { lines.insert(lines.end(), more.begin(), more.end()); }

// The units' lines; with `withoutErrors`, those of the units with errors are left out.
IndentedLines unitLines(const std::vector<CodeUnitPtr>& units, const EncodingContext& settings,
                        bool withoutErrors = false) {
    IndentedLines lines;
    lines.reserve(units.size());
    for (const auto& unit : units) {
        if (withoutErrors && unit->hasErrors()) continue;
        // A plain unit's lines are its identities, taken without a copy of their list.
        if (typeid(*unit) == typeid(CodeUnit)) {
            for (const auto& each : unit->identities()) lines.push_back({each});
            continue;
        }
        // The typeid test matches CodeUnit itself and no subclass; a derived unit comes here and
        // gives its lines for these settings.
        for (const auto& each : unit->codeInContext(settings)) lines.push_back({each});
    }
    return lines;
}

IndentedLines groupLines(const StatementsGroup& group, const EncodingContext& settings) {
    // A statement with errors may not parse; the file is written without it, as top and bottom statements are.
    auto lines = unitLines(group.statements(), settings, true);
    // The statements start one step in, as part of the method's body, which also covers a group
    // without conditions.
    indent(lines);
    const auto& conditions = group.conditions();
    // Goes from the last condition to the first, each wrapping what is there, so the first ends up
    // outermost. With conditions a and b and a statement s the depths are `if a {` 1, `if b {` 2,
    // s 3, then the braces at 2 and 1.
    for (auto condition = conditions.rbegin(); condition != conditions.rend(); ++condition) {
        IndentedLines block{{line(SourceCode::expand("if [*] {", {*condition}))}};
        append(block, lines);
        block.push_back({line(SourceCode::rightCurlyBracket())});
        indent(block);
        lines = std::move(block);
    }
    return lines;
}

}  // namespace

MethodTemplate::MethodTemplate(std::string name, bool isOverride, AccessLevel accessLevel, std::vector<CodeUnitPtr> top,
                               std::vector<StatementsGroup> middle, std::vector<CodeUnitPtr> bottom,
                               std::optional<SourceCode> arguments, std::optional<SourceCode> superCall)
    : name_(std::move(name)), isOverride_(isOverride), accessLevel_(accessLevel), top_(std::move(top)),
      middle_(std::move(middle)), bottom_(std::move(bottom)), arguments_(std::move(arguments)),
      superCall_(std::move(superCall)) {}

MethodTemplate::MethodTemplate(const MethodTpl& method)
    : MethodTemplate(method.name(), method.isOverride(), method.accessLevel(), method.encodableStatementsTop(), {},
                     method.encodableStatementsBottom(), method.arguments(), method.superCall()) {
    // The constructor delegated to takes no return type and was given no groups, so both are
    // filled in here.
    returnType_ = method.returnType();
    auto groups = method.encodableStatements();
    // The groups go in reversed: g1, g2, g3 become g3, g2, g1. `groups` is a local copy, so moving
    // out of it leaves the method as it was.
    middle_.assign(std::make_move_iterator(groups.rbegin()), std::make_move_iterator(groups.rend()));
}

IndentedLines methodLayout(const MethodTemplate& method, const EncodingContext& settings) {
    if (method.isEmpty()) return {};
    const auto step = SourceCode::whitespace(settings.indent());

    auto head = SourceCode::empty();
    if (method.isOverride()) head += SourceCode::keyword("override") + SourceCode::space();
    // A setter's access level means nothing on a method, and "privateSet" is no Swift keyword.
    head += initializerAccessPrefix(method.accessLevel());
    head += SourceCode::expand("func [*]([*])",
                               {SourceCode::methodName(method.name()), method.arguments().value_or(SourceCode::empty())});
    if (method.returnType()) head += SourceCode::whitespace(" -> ") + *method.returnType();
    head += SourceCode::space() + SourceCode::leftCurlyBracket();

    IndentedLines lines{{line(head)}};
    // Not a plain depth of 1, so that even a blank super call gets its step.
    if (method.superCall()) lines.push_back(alwaysIndented(line(*method.superCall()), step));
    const auto appendIndented = [&](IndentedLines more) {
        indent(more);
        append(lines, more);
    };
    if (!method.top().empty()) {
        lines.push_back({line(SourceCode::empty())});
        appendIndented(unitLines(method.top(), settings));
    }
    for (const auto& group : method.middle()) {
        // Checked before the blank line is added, so a skipped group leaves no gap behind.
        if (group.isEmpty() || !group.hasUsableConditions()) continue;
        lines.push_back({line(SourceCode::empty())});
        // Plain append(), since groupLines() has already moved its lines in; appendIndented()
        // would add a second step.
        append(lines, groupLines(group, settings));
    }
    if (!method.bottom().empty()) {
        lines.push_back({line(SourceCode::empty())});
        appendIndented(unitLines(method.bottom(), settings));
    }
    lines.push_back({line(SourceCode::rightCurlyBracket())});
    return lines;
}

std::vector<SourceIdentityPtr> methodLines(const MethodTemplate& method, const EncodingContext& settings) {
    // With an empty terminator no line break is added, and blank lines and those at depth 0 come
    // through as the same identities.
    return writtenLines(methodLayout(method, settings), SourceCode::whitespace(settings.indent()), SourceCode::empty());
}

}  // namespace ondrix
