#include "OndrixKit/Generation/Context/MethodTemplate.h"

#include "OndrixKit/Generation/Constructors/Constructor.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"

namespace ondrix {
namespace {

SourceIdentityPtr line(SourceCode code) { return SourceIdentity::make("", std::move(code)); }

std::vector<SourceIdentityPtr> indented(const std::vector<SourceIdentityPtr>& lines, const SourceCode& step) {
    std::vector<SourceIdentityPtr> result;
    result.reserve(lines.size());
    // An empty line stays empty rather than ending in blanks.
    for (const auto& each : lines) result.push_back(each->code().isEmpty() ? each : each->prepending(step));
    return result;
}

void append(std::vector<SourceIdentityPtr>& lines, const std::vector<SourceIdentityPtr>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

std::vector<SourceIdentityPtr> unitLines(const std::vector<CodeUnitPtr>& units, const EncodingContext& settings) {
    std::vector<SourceIdentityPtr> lines;
    for (const auto& unit : units) append(lines, unit->codeInContext(settings));
    return lines;
}

std::vector<SourceIdentityPtr> groupLines(const StatementsGroup& group, const EncodingContext& settings,
                                          const SourceCode& step) {
    // A statement with errors may not parse; the file is written without it, as top and bottom statements are.
    auto lines = indented(unitLines(group.statementsWithoutErrors(), settings), step);
    const auto& conditions = group.conditions();
    for (auto condition = conditions.rbegin(); condition != conditions.rend(); ++condition) {
        std::vector<SourceIdentityPtr> block{line(SourceCode::expand("if [*] {", {*condition}))};
        append(block, lines);
        block.push_back(line(SourceCode::rightCurlyBracket()));
        lines = indented(block, step);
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
    const auto groups = method.encodableStatements();
    middle_.assign(groups.rbegin(), groups.rend());
}

std::vector<SourceIdentityPtr> methodLines(const MethodTemplate& method, const EncodingContext& settings) {
    if (method.isEmpty()) return {};
    const auto step = SourceCode::whitespace(settings.indent());

    auto head = SourceCode::empty();
    if (method.isOverride()) head += SourceCode::keyword("override") + SourceCode::space();
    // A setter's access level means nothing on a method, and "privateSet" is no Swift keyword.
    head += initializerAccessPrefix(method.accessLevel());
    head += SourceCode::expand("func [*]([*]) {",
                               {SourceCode::methodName(method.name()), method.arguments().value_or(SourceCode::empty())});

    std::vector<SourceIdentityPtr> lines{line(head)};
    if (method.superCall()) lines.push_back(line(*method.superCall())->prepending(step));
    if (!method.top().empty()) {
        lines.push_back(line(SourceCode::empty()));
        append(lines, indented(unitLines(method.top(), settings), step));
    }
    for (const auto& group : method.middle()) {
        if (group.isEmpty() || !group.hasUsableConditions()) continue;
        lines.push_back(line(SourceCode::empty()));
        append(lines, groupLines(group, settings, step));
    }
    if (!method.bottom().empty()) {
        lines.push_back(line(SourceCode::empty()));
        append(lines, indented(unitLines(method.bottom(), settings), step));
    }
    lines.push_back(line(SourceCode::rightCurlyBracket()));
    return lines;
}

}  // namespace ondrix
