#pragma once
// Cuts a document text into XML tokens along the located node tree built from the same text.

#include "Foundation/NSRegularExpression.h"
#include "Foundation/NSString.h"
#include "vynTextTokenization/XMLToken.h"

#include <memory>
#include <stdexcept>

namespace qo {

struct QORTokenizerResult {
    std::vector<TokenPtr> declaration;
    TokenizedNode node;

    // No declaration and an empty node at (0, 0).
    QORTokenizerResult();
    QORTokenizerResult(std::vector<TokenPtr> declaration, TokenizedNode node)
        : declaration(std::move(declaration)), node(std::move(node)) {}

    // Element and comment tokens, then attribute tokens, then the declaration.
    std::vector<TokenPtr> allTokens() const;
    DebugInfo debugInfo() const;
};

class QORTokenizer {
public:
    class Error : public std::runtime_error {
    public:
        explicit Error(NSInteger position);
        NSInteger position() const { return position_; }

    private:
        NSInteger position_;
    };

    QORTokenizer(std::string string, std::shared_ptr<Node> tree);
    virtual ~QORTokenizer() = default;

    const std::string& string() const { return string_; }
    const std::shared_ptr<Node>& tree() const { return tree_; }
    const NSString& nsString() const { return nsString_; }
    const std::shared_ptr<NSRegularExpression>& attributeRegex() const { return attributeRegex_; }

    // Compiles the attribute pattern anew and builds a new result; throws only a compile error.
    QORTokenizerResult tokenize();

private:
    struct Emitter;

    std::vector<TokenPtr> declarationTokens();
    TokenizedNode tokenize(const std::shared_ptr<Node>& node);
    std::vector<TokenizedAttribute> attributes(NSRange span) const;

    std::string string_;
    std::shared_ptr<Node> tree_;
    NSString nsString_;
    std::shared_ptr<NSRegularExpression> attributeRegex_;
};

}  // namespace qo
