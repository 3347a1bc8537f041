#pragma once
// The tokens of XML markup and the tokenized tree that mirrors a located node tree.

#include "Foundation/CharacterSet.h"
#include "vynFoundationTypes/Node.h"
#include "vynTextTokenization/Token.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

enum class XMLTokenID : int { attributeName, attributeValue, commentText, tag, text, declarationTag };
enum class XMLSymbolTokenID : int { bracketOpening, bracketClosing, slash, equals, quotationMark, apostrophe };
enum class XMLDeclarationSymbolTokenID : int { bracketOpening, bracketClosing, questionMark };
enum class XMLCommentTokenID : int { start, end };

struct XMLTokenTraits {
    static std::optional<XMLTokenID> fromRawValue(int rawValue);
    static std::string_view name(XMLTokenID id);
    static std::string debugName(XMLTokenID id) { return std::string(name(id)); }
};

// The text-valued identifiers: built from exactly one raw value; `characterSet` holds its characters.
template <class ID>
struct XMLTextTokenTraits {
    static std::optional<ID> fromRawValue(std::string_view rawValue);
    static std::string_view rawValue(ID id);
    static std::string debugName(ID id) { return std::string(rawValue(id)); }
    static CharacterSet characterSet(ID id) { return CharacterSet(NSString(rawValue(id))); }
};

using XMLSymbolTokenTraits = XMLTextTokenTraits<XMLSymbolTokenID>;
using XMLDeclarationSymbolTokenTraits = XMLTextTokenTraits<XMLDeclarationSymbolTokenID>;
using XMLCommentTokenTraits = XMLTextTokenTraits<XMLCommentTokenID>;

class XMLToken : public IdentifiedToken<XMLToken, XMLTokenID, XMLTokenTraits> {
public:
    using ID = XMLTokenID;
    using IdentifiedToken::IdentifiedToken;
};

class XMLSymbolToken : public IdentifiedToken<XMLSymbolToken, XMLSymbolTokenID, XMLSymbolTokenTraits> {
public:
    using ID = XMLSymbolTokenID;
    using IdentifiedToken::IdentifiedToken;
};

class XMLDeclarationSymbolToken
    : public IdentifiedToken<XMLDeclarationSymbolToken, XMLDeclarationSymbolTokenID, XMLDeclarationSymbolTokenTraits> {
public:
    using ID = XMLDeclarationSymbolTokenID;
    using IdentifiedToken::IdentifiedToken;
};

class XMLCommentToken : public IdentifiedToken<XMLCommentToken, XMLCommentTokenID, XMLCommentTokenTraits> {
public:
    using ID = XMLCommentTokenID;
    using IdentifiedToken::IdentifiedToken;
};

// The span covered by the tokens: (utf16, 0, 0) when empty, else the first token's mode.
QORTextRange enclosingRange(const std::vector<TokenPtr>& tokens);

struct TokenizedAttribute {
    std::string attribute;
    // Name, "=", opening quote, value, closing quote.
    std::vector<TokenPtr> tokens;

    DebugInfo debugInfo() const;
};

struct TokenizedNode {
    std::shared_ptr<Node> node;
    // The node's own tags (or whole comment); never attribute or child tokens.
    std::vector<TokenPtr> tokens;
    std::vector<TokenizedNode> nodes;
    std::vector<TokenizedAttribute> attributes;

    // Own tokens, then each child's whole subtree in order.
    std::vector<TokenPtr> allTokens() const;
    std::vector<TokenPtr> attributeTokens() const;
    std::vector<TokenPtr> allAttributeTokens() const;
    // Children first, then each child's allNodes; the node itself is not included.
    std::vector<const TokenizedNode*> allNodes() const;
    QORTextRange range() const;
    DebugInfo debugInfo() const;
};

}  // namespace qo
