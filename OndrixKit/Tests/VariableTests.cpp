/*
 * Fixes the value semantics of Variable and its use as a statement prefix. A variable is either a
 * plain value or an expression built from source tokens, and the tests separate three things that
 * can agree or differ: kind, text and token boundaries. The last test moves on to an element,
 * whose variable becomes the "name." in front of its statements.
 */
#include "Support/ContextTestSupport.h"

#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Encoding/Context/Variable.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::tokensOf;

// Gives an expression whose text matches a one-token name but whose token boundaries differ: "ok"
// and "Button" read "okButton" in two tokens.
SourceCode twoTokens(const std::string& first, const std::string& second) {
    return SourceCode::variableName(first) + SourceCode::propertyName(second);
}

TEST(Variable, EqualityNeedsTheSameKindAndForExpressionsTheSameTokenRanges) {
    const auto wholeToken = Variable::expression(SourceCode::variableName("okButton"));
    const auto splitTokens = Variable::expression(twoTokens("ok", "Button"));
    const auto otherIDs = Variable::expression(SourceCode::methodName("okButton"));

    EXPECT_EQ(Variable::value("okButton"), Variable::value("okButton"));
    EXPECT_FALSE(Variable::value("okButton") == wholeToken);
    EXPECT_FALSE(wholeToken == splitTokens);
    // Token kinds are ignored: a variable name and a method name covering the same range are
    // equal.
    EXPECT_EQ(wholeToken, otherIDs);
    // Hashes agree whenever the text does, across splits and kinds. That is allowed for unequal
    // values, and equality still tells them apart inside a bucket.
    EXPECT_EQ(std::hash<Variable>()(wholeToken), std::hash<Variable>()(splitTokens));
    EXPECT_EQ(std::hash<Variable>()(wholeToken), std::hash<Variable>()(Variable::value("okButton")));
}

TEST(Variable, OrderHoldsOnlyWithinOneKind) {
    const auto a = Variable::value("a");
    const auto b = Variable::value("b");
    const auto expressionA = Variable::expression(SourceCode::variableName("a"));
    const auto expressionB = Variable::expression(twoTokens("b", ""));

    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(expressionA < expressionB);
    EXPECT_FALSE(b < expressionA);
    EXPECT_FALSE(expressionA < b);
    // Neither b < expressionA nor the reverse holds, so both <= and >= are true although the two
    // are not equal. A sorted container therefore must not mix kinds: a and b could each be
    // equivalent to expressionA while a < b.
    EXPECT_TRUE(b <= expressionA);
    EXPECT_TRUE(b >= expressionA);
    EXPECT_FALSE(b > expressionA);
    EXPECT_TRUE(b > a);
    // The comparison is not alphabetical: in UTF-8 "é" starts with byte 0xC3, above "z" at 0x7A.
    EXPECT_FALSE(Variable::value("é") < Variable::value("z"));
}

TEST(Variable, CodeAndText) {
    EXPECT_EQ(Variable::view().code().string(), "view");
    EXPECT_EQ(tokensOf(Variable::view().code()), (std::vector<std::string>{"view:variableName"}));
    const auto expression = Variable::expression(twoTokens("self", ".view"));
    EXPECT_EQ(expression.text(), "self.view");
    EXPECT_EQ(tokensOf(expression.code()), (std::vector<std::string>{"self:variableName", ".view:propertyName"}));

    // Default, empty value and empty expression are alike in having no text.
    EXPECT_FALSE(Variable().hasText());
    EXPECT_FALSE(Variable::value("").hasText());
    EXPECT_FALSE(Variable::expression(SourceCode::empty()).hasText());
    EXPECT_TRUE(Variable::value("x").hasText());
}

TEST(Variable, WellKnownNames) {
    EXPECT_EQ(Variable::view(), Variable::value("view"));
    EXPECT_EQ(Variable::navigationItem(), Variable::value("navigationItem"));
    EXPECT_EQ(Variable::window(), Variable::value("window"));
    EXPECT_EQ(Variable::switchKeyword(), Variable::value("switch"));
}

TEST(ElementVariable, StartsAsTheEmptyNameAndPrefixesStatementsUnlessRoot) {
    test::ScopedContext scope;
    auto element = makeElement<NonEncodableElement>(test::tag("button"), scope.context);
    EXPECT_EQ(element->variable(), Variable::value(""));
    EXPECT_EQ(element->defaultVariableName(), "");

    element->setVariable(Variable::value("button"));
    EXPECT_EQ(element->variableExpression().string(), "button.");
    EXPECT_EQ(tokensOf(element->variableExpression()), (std::vector<std::string>{"button:variableName", ".:symbol"}));

    element->setVariable(Variable::expression(twoTokens("self", ".view")));
    EXPECT_EQ(tokensOf(element->variableExpression()),
              (std::vector<std::string>{"self:variableName", ".view:propertyName", ".:symbol"}));

    // The bitwise or keeps the traits already set. Statements of the root refer to the generated
    // class itself, so the prefix disappears entirely, including the "." token.
    element->setTraits(element->traits() | ElementTraits::isRoot);
    EXPECT_TRUE(element->variableExpression().isEmpty());
    EXPECT_TRUE(element->variableExpression().tokens().empty());
}

}  // namespace
}  // namespace ondrix
