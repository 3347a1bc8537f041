/*
 * Checks the XML token types and the tree of tokenized nodes that carries them, from raw values
 * and equality up to walks over a whole tree. The helpers make tokens and nodes one character
 * long, so a lower bound doubles as a label: the walk tests collect these bounds and compare them
 * with the expected order. Tokens are held through shared pointers, and a test may therefore
 * adjust one after it has been placed in a list.
 */
#include "vynTextTokenization/XMLToken.h"

#include "vynFoundationTypes/TagNode.h"

#include <gtest/gtest.h>

using namespace qo;

namespace {

QORTextRange utf16(NSInteger lower, NSInteger upper) { return QORTextRange(QORTextMode::utf16, lower, upper); }

TokenPtr attributeToken(NSInteger at) { return std::make_shared<XMLToken>(utf16(at, at + 1), XMLToken::ID::attributeName); }

TokenizedNode leaf(std::string name, NSInteger at) {
    TokenizedNode node;
    node.node = std::make_shared<TagNode>(TagType(std::move(name)), NodeAttributes(), NodeLocalion{at, at + 1});
    node.tokens = {std::make_shared<XMLToken>(utf16(at, at + 1), XMLToken::ID::tag)};
    return node;
}

}  // namespace

TEST(XMLTokenTest, IdentifiersFromRawValues) {
    EXPECT_EQ(XMLSymbolTokenTraits::fromRawValue("'"), XMLSymbolTokenID::apostrophe);
    EXPECT_EQ(XMLSymbolTokenTraits::fromRawValue("\""), XMLSymbolTokenID::quotationMark);
    // Each traits type knows its own raw values only: the comment opener is no symbol here, yet
    // the comment traits accept it below.
    EXPECT_EQ(XMLSymbolTokenTraits::fromRawValue("<!--"), std::nullopt);
    EXPECT_EQ(XMLSymbolTokenTraits::fromRawValue("<<"), std::nullopt);
    EXPECT_EQ(XMLCommentTokenTraits::fromRawValue("<!--"), XMLCommentTokenID::start);
    EXPECT_EQ(XMLDeclarationSymbolTokenTraits::fromRawValue("?"), XMLDeclarationSymbolTokenID::questionMark);
    EXPECT_EQ(XMLTokenTraits::fromRawValue(5), XMLTokenID::declarationTag);
    // 5 is the highest raw value accepted, so 6 and -1 probe just outside both ends.
    EXPECT_EQ(XMLTokenTraits::fromRawValue(6), std::nullopt);
    EXPECT_EQ(XMLTokenTraits::fromRawValue(-1), std::nullopt);

    const auto start = XMLCommentTokenTraits::characterSet(XMLCommentTokenID::start);
    for (char16_t c : std::u16string(u"<!-")) EXPECT_TRUE(start.contains(c));
    EXPECT_FALSE(start.contains(u'>'));
}

TEST(XMLTokenTest, DebugInfoCopyAndEquality) {
    // The id is shown as its text for tokens with string raw values, and as the case name for
    // XMLToken, whose raw values are integers.
    EXPECT_EQ(XMLCommentToken(utf16(0, 3), XMLCommentToken::ID::end).debugInfo().at("id"), DebugValue("-->"));
    EXPECT_EQ(XMLToken(utf16(0, 3), XMLToken::ID::declarationTag).debugInfo().at("id"), DebugValue("declarationTag"));
    EXPECT_EQ(XMLSymbolToken(utf16(0, 1), XMLSymbolToken::ID::quotationMark).debugInfo().at("id"), DebugValue("\""));

    const XMLDeclarationSymbolToken question(utf16(1, 2), XMLDeclarationSymbolToken::ID::questionMark);
    auto copy = std::dynamic_pointer_cast<XMLDeclarationSymbolToken>(question.copy());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(*copy == question);
    // The two unequal tokens differ from the first in one property each, the identifier and then
    // the upper bound.
    EXPECT_FALSE(question == XMLDeclarationSymbolToken(utf16(1, 2), XMLDeclarationSymbolToken::ID::bracketOpening));
    EXPECT_FALSE(question == XMLDeclarationSymbolToken(utf16(1, 3), XMLDeclarationSymbolToken::ID::questionMark));
}

TEST(XMLTokenTest, EnclosingRange) {
    EXPECT_EQ(enclosingRange({}), utf16(0, 0));
    const std::vector<TokenPtr> tokens{attributeToken(5), std::make_shared<Token>(utf16(1, 3)),
                                       std::make_shared<Token>(QORTextRange(QORTextMode::utf8, 7, 12))};
    tokens[0]->setRange(utf16(5, 9));
    // The lowest bound is 1 and the highest 12, the latter from the utf8 token: bounds are
    // compared as plain numbers and the result is in utf16 mode.
    EXPECT_EQ(enclosingRange(tokens), utf16(1, 12));
}

TEST(TokenizedNodeTest, WalksChildrenDepthFirstAndKeepsAttributesApart) {
    // Root with children A (A1, A2) and B (B1); the root carries two attributes.
    auto a = leaf("a", 10), b = leaf("b", 20);
    a.nodes = {leaf("a1", 11), leaf("a2", 12)};
    b.nodes = {leaf("b1", 21)};
    b.attributes = {{"z", {attributeToken(30)}}};
    auto root = leaf("root", 0);
    // The children are copied into the list, so a and b must be complete by now.
    root.nodes = {a, b};
    root.attributes = {{"x", {attributeToken(1), attributeToken(2), attributeToken(3), attributeToken(4), attributeToken(5)}},
                       {"y", {attributeToken(6), attributeToken(7), attributeToken(8), attributeToken(9), attributeToken(10)}}};

    std::vector<std::string> names;
    for (const auto* node : root.allNodes()) names.push_back(node->node->nodeID());
    EXPECT_EQ(names.size(), 5u);
    // The checked positions fit a, b, a1, a2, b1: both children precede the grandchildren, and the
    // root is left out.
    EXPECT_EQ(names[0], a.node->nodeID());
    EXPECT_EQ(names[2], a.nodes[0].node->nodeID());
    EXPECT_EQ(names[4], b.nodes[0].node->nodeID());

    std::vector<NSInteger> starts;
    for (const auto& token : root.allTokens()) starts.push_back(token->range().lowerBound);
    // Unlike the node list, tokens include the root's own and finish a's subtree before b's.
    EXPECT_EQ(starts, (std::vector<NSInteger>{0, 10, 11, 12, 20, 21}));

    EXPECT_EQ(root.attributeTokens().size(), 10u);
    starts.clear();
    for (const auto& token : root.allAttributeTokens()) starts.push_back(token->range().lowerBound);
    // The root's ten come first, then 30 from b, which attributeTokens() leaves out.
    EXPECT_EQ(starts, (std::vector<NSInteger>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 30}));
}

TEST(TokenizedNodeTest, RangeAndDebugInfo) {
    auto node = leaf("color", 4);
    EXPECT_EQ(node.range(), utf16(4, 5));
    node.node->setLocationEnd(NodeLocalion{8, 12});
    // The upper bound of the end location counts, giving 12 rather than 8.
    EXPECT_EQ(node.range(), utf16(4, 12));

    const auto info = node.debugInfo();
    EXPECT_EQ(info.size(), 1u);
    EXPECT_EQ(info.at("node"), DebugValue(node.node->nodeID()));

    node.attributes = {{"key", {}}};
    // An attribute without tokens is still listed by its name.
    EXPECT_EQ(node.debugInfo().at("attributes"), DebugValue(DebugValue::List{DebugInfo{{"attribute", "key"}}}));
}
