/*
 * Splits an XML text into tokens with UTF-16 ranges, guided by an already parsed node tree. The
 * tree gives the location of each start and end tag, and the tokenizer searches the text only
 * inside those spans. Within a span an Emitter takes the delimiters off both ends, and what
 * remains is matched against the attribute pattern. The text before the root node is handled first
 * as the declaration; then the tree is walked recursively into a parallel tree of TokenizedNode.
 * tokenize() compiles the pattern before either step, since both need it.
 */
#include "vynTextTokenization/QORTokenizer.h"

#include "vynFoundationTypes/CommentNode.h"
#include "vynFoundationTypes/TagNode.h"

#include <cstdlib>

namespace qo {
namespace {

// Values may be empty, so that `a="" b="c"` stays two attributes.
constexpr const char* attributePattern = R"(\s+(.+?)(=)(['"])(.*?)(['"])(?=\s|$))";

using Options = NSString::CompareOptions;

// An attribute's five tokens, made in one allocation that their pointers share: a long document has a hundred
// thousand attributes, and a block of its own for each token cost half as much again.
struct AttributeTokens {
    // The fields follow the order of the pattern's groups 1 to 5, in which they are also
    // initialised.
    XMLToken name;
    XMLSymbolToken equals;
    XMLSymbolToken opening;
    XMLToken value;
    XMLSymbolToken closing;
};

// Turns location and length into start and end: location 5 with length 3 becomes 5 to 8.
QORTextRange utf16Range(NSRange range) {
    return QORTextRange(QORTextMode::utf16, range.location, range.location + range.length);
}

}  // namespace

// Searches inside a shrinking span of the text, appending a token for every match.
struct QORTokenizer::Emitter {
    // A reference, so the string must outlive the emitter.
    const NSString& text;
    NSRange span;
    std::vector<TokenPtr> tokens;

    Emitter(const NSString& text, NSInteger start, NSInteger length, std::size_t capacity)
        : text(text), span{start, length} {
        tokens.reserve(capacity);
    }

    template <class T>
    void character(char16_t character, typename T::ID id, bool backwards = false) {
        const auto set = CharacterSet(NSString(std::u16string(1, character)));
        found<T>(text.rangeOfCharacterFromSet(set, backwards ? Options::backwards : Options::none, span), id,
                 backwards);
    }

    template <class T>
    void string(const std::string& target, typename T::ID id, Options options = Options::none) {
        // An empty name has no place in the text; no token is made and the span stays as it is.
        if (target.empty()) return;
        found<T>(text.rangeOfString(NSString(target), options, span), id, options & Options::backwards);
    }

    // Adds a token and cuts the span at the match, so calls must follow the order of the text:
    // forward from the front, backward from the end. For "<a>" the span {0, 3} becomes {1, 2}
    // after the bracket, {2, 1} after the name and {2, 0} after the closing bracket. A failed
    // search changes nothing.
    template <class T>
    void found(NSRange match, typename T::ID id, bool backwards) {
        if (match.location == NSNotFound) return;
        tokens.push_back(std::make_shared<T>(utf16Range(match), id));
        if (backwards) {
            span.length = match.location - span.location;
        } else {
            // The end must be worked out before location moves.
            const NSInteger end = span.location + span.length;
            span.location = match.location + match.length;
            span.length = end - span.location;
        }
    }
};

QORTokenizer::Error::Error(NSInteger position)
    : std::runtime_error("unableToConvertPosition(" + std::to_string(position) + ")"), position_(position) {}

// nsString_ reads the member because the parameter has been moved from; string_ must therefore be
// declared before it.
QORTokenizer::QORTokenizer(std::string string, std::shared_ptr<Node> tree)
    : string_(std::move(string)), tree_(std::move(tree)), nsString_(string_) {}

QORTokenizerResult QORTokenizer::tokenize() {
    attributeRegex_ = std::make_shared<NSRegularExpression>(NSString(attributePattern));
    auto declaration = declarationTokens();
    return QORTokenizerResult(std::move(declaration), tokenize(tree_));
}

std::vector<TokenPtr> QORTokenizer::declarationTokens() {
    using D = XMLDeclarationSymbolToken;
    // The span runs from the start of the text to the root node; if the root starts at 0 it is
    // empty and no token results.
    Emitter emitter(nsString_, 0, tree_->locationStart().start, 16);
    emitter.character<D>(u'<', D::ID::bracketOpening);
    emitter.character<D>(u'?', D::ID::questionMark);
    emitter.string<XMLToken>("xml", XMLToken::ID::declarationTag, Options::caseInsensitive);
    emitter.character<D>(u'>', D::ID::bracketClosing, true);
    emitter.character<D>(u'?', D::ID::questionMark, true);
    // The span now holds just the attributes, as in ` version="1.0"`. Their tokens go into one
    // flat list, as the declaration has no node.
    for (const auto& attribute : attributes(emitter.span))
        emitter.tokens.insert(emitter.tokens.end(), attribute.tokens.begin(), attribute.tokens.end());
    // A member of a local object is not moved implicitly on return, so without std::move the
    // vector would be copied.
    return std::move(emitter.tokens);
}

TokenizedNode QORTokenizer::tokenize(const std::shared_ptr<Node>& node) {
    using S = XMLSymbolToken;
    const auto& start = node->locationStart();
    // Each node keeps its vectors as long as the preview shows the document: they hold what they need, no more.
    TokenizedNode result;
    result.node = node;

    const auto tag = std::dynamic_pointer_cast<TagNode>(node);
    if (!tag) {
        Emitter emitter(nsString_, start.start, start.end - start.start, 3);
        if (std::dynamic_pointer_cast<CommentNode>(node)) {
            emitter.string<XMLCommentToken>("<!--", XMLCommentToken::ID::start);
            emitter.string<XMLCommentToken>("-->", XMLCommentToken::ID::end, Options::backwards);
            // What is left between the delimiters is the comment's text: for "<!-- a -->" the span
            // {0, 10} shrinks to {4, 3}.
            emitter.tokens.push_back(std::make_shared<XMLToken>(utf16Range(emitter.span), XMLToken::ID::commentText));
        }
        result.tokens = std::move(emitter.tokens);
    } else {
        const bool hasChildren = !node->nodes().empty();
        const bool hasText = tag->text().has_value();
        const bool bare = !hasChildren && !hasText;
        // Room for the node's own tokens and no more: the start tag's three or four, the text's, the end tag's four.
        const std::size_t own = (bare ? 4 : 3) + (hasText ? 1 : 0) + (node->locationEnd() ? 4 : 0);
        Emitter emitter(nsString_, start.start, start.end - start.start, own);
        emitter.character<S>(u'<', S::ID::bracketOpening);
        emitter.string<XMLToken>(tag->tag().name(), XMLToken::ID::tag);
        // The closing bracket must go before attributes() runs, because the pattern wants white
        // space or the end of the span after the last quote.
        emitter.character<S>(u'>', S::ID::bracketClosing, true);
        if (bare) emitter.character<S>(u'/', S::ID::slash, true);
        // A bare tag without parsed attributes skips the regular expression.
        if (!bare || !tag->attributes().empty()) result.attributes = attributes(emitter.span);
        // The moved vector keeps its reserved room, so the text and end tag tokens are added
        // without a new allocation.
        result.tokens = std::move(emitter.tokens);
        // The text lies between the start tag and the end tag, outside both spans.
        if (hasText && node->locationEnd() && node->locationEnd()->start > start.end)
            result.tokens.push_back(std::make_shared<XMLToken>(
                QORTextRange(QORTextMode::utf16, start.end, node->locationEnd()->start), XMLToken::ID::text));
    }

    result.nodes.reserve(node->nodes().size());
    for (const auto& child : node->nodes()) result.nodes.push_back(tokenize(child));

    if (tag && node->locationEnd()) {
        const auto& end = *node->locationEnd();
        Emitter emitter(nsString_, end.start, end.end - end.start, 4);
        emitter.character<S>(u'<', S::ID::bracketOpening);
        emitter.character<S>(u'/', S::ID::slash);
        emitter.string<XMLToken>(tag->tag().name(), XMLToken::ID::tag);
        emitter.character<S>(u'>', S::ID::bracketClosing, true);
        result.tokens.insert(result.tokens.end(), emitter.tokens.begin(), emitter.tokens.end());
    }
    return result;
}

std::vector<TokenizedAttribute> QORTokenizer::attributes(NSRange span) const {
    if (!attributeRegex_) std::abort();  // only called from tokenize(), which compiles it
    const auto matches = attributeRegex_->matchesInString(nsString_, 0, span);
    std::vector<TokenizedAttribute> result;
    result.reserve(matches.size());
    for (const auto& match : matches) {
        // Six ranges are the whole match and the five groups read below.
        if (match.numberOfRanges() != 6) continue;
        TokenizedAttribute attribute;
        const auto made = std::make_shared<AttributeTokens>(AttributeTokens{
            XMLToken(utf16Range(match.rangeAtIndex(1)), XMLToken::ID::attributeName),
            XMLSymbolToken(utf16Range(match.rangeAtIndex(2)), XMLSymbolToken::ID::equals),
            XMLSymbolToken(utf16Range(match.rangeAtIndex(3)), XMLSymbolToken::ID::quotationMark),
            XMLToken(utf16Range(match.rangeAtIndex(4)), XMLToken::ID::attributeValue),
            XMLSymbolToken(utf16Range(match.rangeAtIndex(5)), XMLSymbolToken::ID::quotationMark),
        });
        // Each pointer refers to one field but shares ownership of the whole block, which lives
        // until the last of the five is released.
        attribute.tokens = {TokenPtr(made, &made->name), TokenPtr(made, &made->equals), TokenPtr(made, &made->opening),
                            TokenPtr(made, &made->value), TokenPtr(made, &made->closing)};
        // The name group can end in white space: in ` b ="c"` it is "b ". The stored name is
        // trimmed to "b", while the token's range keeps the space.
        attribute.attribute = nsString_.substringWithRange(match.rangeAtIndex(1))
                                  .stringByTrimmingCharactersInSet(CharacterSet::whitespacesAndNewlines())
                                  .utf8();
        result.push_back(std::move(attribute));
    }
    return result;
}

QORTokenizerResult::QORTokenizerResult() : node{std::make_shared<Node>(NodeLocalion{0, 0}), {}, {}, {}} {}

// The result is not in text order: attribute tokens follow all node tokens, and the declaration
// comes last.
std::vector<TokenPtr> QORTokenizerResult::allTokens() const {
    auto result = node.allTokens();
    auto attributeTokens = node.allAttributeTokens();
    result.insert(result.end(), attributeTokens.begin(), attributeTokens.end());
    result.insert(result.end(), declaration.begin(), declaration.end());
    return result;
}

DebugInfo QORTokenizerResult::debugInfo() const {
    DebugValue::List tokens;
    for (const auto& token : declaration) tokens.emplace_back(token->debugInfo());
    return {{"declaration", std::move(tokens)}, {"node", node.debugInfo()}};
}

}  // namespace qo
