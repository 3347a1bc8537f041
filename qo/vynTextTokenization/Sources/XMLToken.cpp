/*
 * Holds the raw values of the XML token identifiers and the walks over a tokenized tree.
 * Identifier lookups index constant tables by enumerator position. The tree methods recurse
 * through the child nodes and collect tokens, attribute tokens, nodes or debug information into
 * new containers; the token lists share the token objects with the tree, so changing a token's
 * range through one shows in the other.
 */
#include "vynTextTokenization/XMLToken.h"

#include <algorithm>
#include <array>

namespace qo {
namespace {

constexpr std::array<std::string_view, 6> xmlTokenNames{"attributeName", "attributeValue", "commentText",
                                                        "tag",           "text",           "declarationTag"};
constexpr std::array<std::string_view, 6> symbolRawValues{"<", ">", "/", "=", "\"", "'"};
constexpr std::array<std::string_view, 3> declarationRawValues{"<", ">", "?"};
constexpr std::array<std::string_view, 2> commentRawValues{"<!--", "-->"};

// Picks the table at compile time. An ID type other than the first two falls through to the
// comment table, so a new text-valued enumeration needs its own branch here.
template <class ID>
constexpr const auto& rawValues() {
    if constexpr (std::is_same_v<ID, XMLSymbolTokenID>) return symbolRawValues;
    else if constexpr (std::is_same_v<ID, XMLDeclarationSymbolTokenID>) return declarationRawValues;
    else return commentRawValues;
}

void appendAll(std::vector<TokenPtr>& into, const std::vector<TokenPtr>& tokens) {
    into.insert(into.end(), tokens.begin(), tokens.end());
}

DebugValue::List tokenInfos(const std::vector<TokenPtr>& tokens) {
    DebugValue::List infos;
    infos.reserve(tokens.size());
    for (const auto& token : tokens) infos.emplace_back(token->debugInfo());
    return infos;
}

}  // namespace

std::optional<XMLTokenID> XMLTokenTraits::fromRawValue(int rawValue) {
    if (rawValue < 0 || rawValue >= int(xmlTokenNames.size())) return std::nullopt;
    return XMLTokenID(rawValue);
}

std::string_view XMLTokenTraits::name(XMLTokenID id) { return xmlTokenNames.at(std::size_t(id)); }

template <class ID>
std::optional<ID> XMLTextTokenTraits<ID>::fromRawValue(std::string_view rawValue) {
    const auto& values = rawValues<ID>();
    for (std::size_t index = 0; index < values.size(); ++index)
        if (values[index] == rawValue) return ID(index);
    return std::nullopt;
}

template <class ID>
std::string_view XMLTextTokenTraits<ID>::rawValue(ID id) {
    return rawValues<ID>().at(std::size_t(id));
}

// The template members are defined in this source file, so these instantiations are what other
// translation units link against; another ID type needs a line of its own.
template struct XMLTextTokenTraits<XMLSymbolTokenID>;
template struct XMLTextTokenTraits<XMLDeclarationSymbolTokenID>;
template struct XMLTextTokenTraits<XMLCommentTokenID>;

QORTextRange enclosingRange(const std::vector<TokenPtr>& tokens) {
    if (tokens.empty()) return QORTextRange(QORTextMode::utf16, 0, 0);
    // Starting from the first token fixes the mode of the result. Bounds are compared as plain
    // numbers, so the tokens should share one mode. They need not be sorted: (5, 8) and (2, 4)
    // give (2, 8).
    QORTextRange result = tokens.front()->range();
    for (const auto& token : tokens) {
        result.lowerBound = std::min(result.lowerBound, token->range().lowerBound);
        result.upperBound = std::max(result.upperBound, token->range().upperBound);
    }
    return result;
}

DebugInfo TokenizedAttribute::debugInfo() const {
    DebugInfo info{{"attribute", attribute}};
    if (!tokens.empty()) info.emplace("tokens", tokenInfos(tokens));
    return info;
}

std::vector<TokenPtr> TokenizedNode::allTokens() const {
    std::vector<TokenPtr> result = tokens;
    for (const auto& child : nodes) appendAll(result, child.allTokens());
    return result;
}

std::vector<TokenPtr> TokenizedNode::attributeTokens() const {
    std::vector<TokenPtr> result;
    for (const auto& attribute : attributes) appendAll(result, attribute.tokens);
    return result;
}

std::vector<TokenPtr> TokenizedNode::allAttributeTokens() const {
    std::vector<TokenPtr> result = attributeTokens();
    for (const auto& child : nodes) appendAll(result, child.allAttributeTokens());
    return result;
}

// For children A and B, where A has a child A1, the order is A, B, A1. The pointers refer to
// elements of the `nodes` vectors, so they are valid only while this tree lives and those vectors
// are unchanged.
std::vector<const TokenizedNode*> TokenizedNode::allNodes() const {
    std::vector<const TokenizedNode*> result;
    for (const auto& child : nodes) result.push_back(&child);
    for (const auto& child : nodes) {
        auto below = child.allNodes();
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

// Needs a non-null `node`. Without an end location the start location serves for both bounds, so
// the range then covers just the start location.
QORTextRange TokenizedNode::range() const {
    const auto& start = node->locationStart();
    const auto& end = node->locationEnd() ? *node->locationEnd() : start;
    return QORTextRange(QORTextMode::utf16, start.start, end.end);
}

// Empty lists leave out their key, so a reader must test for "nodes" and "attributes" first. The
// node's own tokens are not part of the output.
DebugInfo TokenizedNode::debugInfo() const {
    DebugInfo info{{"node", node->nodeID()}};
    if (!nodes.empty()) {
        DebugValue::List children;
        for (const auto& child : nodes) children.emplace_back(child.debugInfo());
        info.emplace("nodes", std::move(children));
    }
    if (!attributes.empty()) {
        DebugValue::List list;
        for (const auto& attribute : attributes) list.emplace_back(attribute.debugInfo());
        info.emplace("attributes", std::move(list));
    }
    return info;
}

}  // namespace qo
