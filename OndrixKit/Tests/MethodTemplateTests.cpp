/*
 * Tests how statements are collected into a method and then printed as lines. Units of code sit in
 * StatementsGroup objects, groups sit in a MethodTpl beside top and bottom units and a super call,
 * and methodLines writes the result with a given indentation. Errors act at two levels: a unit
 * with an erroneous line is skipped, and a group or method with nothing else to write prints
 * nothing at all.
 */
#include "Support/ContextTestSupport.h"

#include "OndrixKit/Generation/Context/MethodTemplate.h"
#include "Support/TokenInvariant.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::statement;
using test::statements;
using test::textsOf;

// An empty result means that the method isn't written at all, head included.
std::vector<std::string> rendered(const MethodTpl& method) {
    return textsOf(methodLines(MethodTemplate(method), test::ThreeSpaces()));
}

TEST(StatementsGroup, DropsEveryUnitWithAnErroneousLine) {
    // Four units: a clean one, one of two lines with an error at index 1, a wrong one and one
    // without lines. A single bad line takes its whole unit along, so c = 3 removes b = 2 as well.
    const StatementsGroup group({statement("a = 1"), statements({"b = 2", "c = 3"}, {1}), statement("d = 4", true),
                                 std::make_shared<CodeUnit>(std::vector<SourceIdentityPtr>{})});
    EXPECT_EQ(textsOf(group.statementsWithoutErrors()), (std::vector<std::string>{"a = 1"}));
    EXPECT_EQ(group.statementsWithoutErrors().size(), 2u) << "a unit without lines counts as free of errors";
    EXPECT_FALSE(group.isEmpty());
    EXPECT_EQ(group.statements().size(), 4u);

    EXPECT_TRUE(StatementsGroup({statement("x", true), statements({"y", "z"}, {0})}).isEmpty());
    EXPECT_TRUE(StatementsGroup({}).isEmpty());
}

TEST(MethodTpl, KeepsOnlyWhatIsFreeOfErrors) {
    MethodTpl method("setupUI", std::nullopt, AccessLevel::private_);
    EXPECT_TRUE(method.isEmpty());

    method.addStatements(std::vector<CodeUnitPtr>{});
    EXPECT_TRUE(method.statements().empty()) << "an empty list adds no group";

    method.statementsTop() = {statement("top", true)};
    method.statementsBottom() = {statement("bottom", true)};
    method.addStatements({statement("a", true)});
    method.addStatements(std::vector<StatementsGroup>{StatementsGroup({statement("b", true)}, {SourceCode::keyword("c")})});
    method.setSuperCall(SourceCode::expand("super.x()"));
    // Only the two added groups count here; top and bottom units are kept apart from them.
    EXPECT_EQ(method.statements().size(), 2u);
    EXPECT_TRUE(method.isEmpty()) << "errors everywhere, and a super call alone does not count";
    EXPECT_TRUE(rendered(method).empty());

    method.addStatements({statement("ok"), statement("wrong", true)});
    EXPECT_FALSE(method.isEmpty());
    // Selection works on groups here: one clean unit lets the group through together with its
    // wrong unit, which is dropped only when the lines are written.
    ASSERT_EQ(method.encodableStatements().size(), 1u);
    EXPECT_EQ(method.encodableStatements()[0].statements().size(), 2u) << "a passing group stays whole";
}

TEST(MethodTpl, GroupsWithABlankConditionAreNeverWritten) {
    MethodTpl method("traitCollectionDidChange", std::nullopt, AccessLevel::internal);
    // The clean statement isn't enough: a single blank condition blocks the whole group, even
    // beside a usable one.
    method.addStatements(std::vector<StatementsGroup>{StatementsGroup({statement("a")}, {SourceCode::keyword("c"), SourceCode::space()})});
    EXPECT_TRUE(method.isEmpty());
    EXPECT_TRUE(rendered(method).empty());
}

// Statements with errors are left out everywhere; a group of nothing else is left out whole.
TEST(MethodLines, WritesHeadSuperCallTopGroupsInReverseAndBottom) {
    // Each [*] is filled from the list in order, so the pattern gives _ previous: T? as the
    // parameter.
    MethodTpl method("traitCollectionDidChange",
                     SourceCode::expand("_ [*]: [*]?", {SourceCode::argumentLabel("previous"), SourceCode::systemClassName("T")}),
                     AccessLevel::internal);
    method.setOverride(true);
    method.setSuperCall(SourceCode::expand("super.[*]()", {SourceCode::methodName("traitCollectionDidChange")}));
    method.statementsTop() = {statement("first"), statement("dropped", true)};
    method.addStatements({statement("a")});
    method.addStatements({statement("b1"), statement("b2 with errors", true)});
    method.addStatements({statement("c", true)});
    method.addStatements(std::vector<StatementsGroup>{
        StatementsGroup({statement("d")}, {SourceCode::variableName("c1"), SourceCode::variableName("c2")})});
    method.statementsBottom() = {statement("last")};

    const auto lines = methodLines(MethodTemplate(method), test::ThreeSpaces());
    // Groups were added as a, b1, c, d and come out as d, b1, a; c vanishes together with its
    // blank line because its only unit has an error. Two conditions nest as two ifs, the first one
    // outermost. Top units follow the super call, and bottom units close the body.
    EXPECT_EQ(textsOf(lines), (std::vector<std::string>{
                                  "override func traitCollectionDidChange(_ previous: T?) {",
                                  "   super.traitCollectionDidChange()",
                                  "",
                                  "   first",
                                  "",
                                  "   if c1 {",
                                  "      if c2 {",
                                  "         d",
                                  "      }",
                                  "   }",
                                  "",
                                  "   b1",
                                  "",
                                  "   a",
                                  "",
                                  "   last",
                                  "}",
                              }));
    for (const auto& line : lines) EXPECT_TRUE(testing::tokensAreWellFormed(line->code()));
}

TEST(MethodLines, HeadFollowsAccessAndOverride) {
    const struct {
        AccessLevel access;
        bool isOverride;
        const char* head;
    } cases[] = {
        {AccessLevel::private_, false, "private func setupUI() {"},
        {AccessLevel::internal, false, "func setupUI() {"},
        {AccessLevel::private_, true, "override private func setupUI() {"},
        {AccessLevel::privateSet, false, "func setupUI() {"},
    };
    // Override is printed before the access word, and internal and privateSet add no word.
    for (const auto& c : cases) {
        MethodTpl method("setupUI", std::nullopt, c.access);
        method.setOverride(c.isOverride);
        // Without a statement the method would count as empty and give no lines, so there would be
        // no head to compare.
        method.addStatements({statement("x")});
        const auto lines = rendered(method);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.head);
    }
}

}  // namespace
}  // namespace ondrix
