#pragma once
// A fragment of generated Swift: its text and the syntax tokens that colour it. Token ranges count
// UTF-16 units from the start of the fragment's own text. Fragments are immutable values; they keep
// their tokens as plain marks and make token objects only when asked for them.

#include "vynTextTokenization/SwiftToken.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace ondrix {

class SourceCode {
public:
    using TokenPtr = std::shared_ptr<const qo::Token>;
    using ID = qo::SwiftTokenID;
    using SymbolID = qo::SwiftSymbolTokenID;
    using CommentID = qo::SwiftCommentTokenID;

    SourceCode() = default;
    // The tokens are taken as they are: tokens() gives tokens of the same classes, identifiers and ranges.
    SourceCode(std::string string, std::vector<TokenPtr> tokens);
    // Copies make their token objects anew; a fragment read from several threads at once stays intact.
    SourceCode(const SourceCode& other);
    SourceCode(SourceCode&& other) noexcept = default;
    SourceCode& operator=(const SourceCode& other);
    SourceCode& operator=(SourceCode&& other) noexcept = default;

    static SourceCode whitespace(std::string string);
    static SourceCode token(std::string string, ID id);
    static SourceCode commentToken(std::string string, CommentID id);
    static SourceCode symbol(std::string symbol, SymbolID id);
    static SourceCode symbol(SymbolID id);

    static SourceCode keyword(std::string word) { return token(std::move(word), ID::keyword); }
    static SourceCode className(std::string word) { return token(std::move(word), ID::className); }
    static SourceCode systemClassName(std::string word) { return token(std::move(word), ID::systemClassName); }
    static SourceCode methodName(std::string word) { return token(std::move(word), ID::methodName); }
    static SourceCode argumentLabel(std::string word) { return token(std::move(word), ID::argumentLabel); }
    static SourceCode parameterName(std::string word) { return token(std::move(word), ID::parameterName); }
    static SourceCode variableName(std::string word) { return token(std::move(word), ID::variableName); }
    static SourceCode propertyName(std::string word) { return token(std::move(word), ID::propertyName); }
    static SourceCode numericValue(std::string number) { return token(std::move(number), ID::numericValue); }

    static SourceCode colon() { return symbol(SymbolID::colon); }
    static SourceCode equals() { return symbol(SymbolID::equals); }
    static SourceCode comma() { return symbol(SymbolID::comma); }
    static SourceCode dot() { return symbol(SymbolID::dot); }
    static SourceCode questionMark() { return symbol(SymbolID::questionMark); }
    static SourceCode exclamationMark() { return symbol(SymbolID::exclamationMark); }
    static SourceCode asterisk() { return symbol(SymbolID::asterisk); }
    static SourceCode leftParenthesis() { return symbol(SymbolID::leftParenthesis); }
    static SourceCode rightParenthesis() { return symbol(SymbolID::rightParenthesis); }
    static SourceCode leftSquareBracket() { return symbol(SymbolID::leftSquareBracket); }
    static SourceCode rightSquareBracket() { return symbol(SymbolID::rightSquareBracket); }
    static SourceCode leftCurlyBracket() { return symbol(SymbolID::leftCurlyBracket); }
    static SourceCode rightCurlyBracket() { return symbol(SymbolID::rightCurlyBracket); }
    static SourceCode space() { return whitespace(" "); }
    static SourceCode newLine() { return whitespace("\n"); }
    static SourceCode empty() { return {}; }

    static SourceCode nil() { return keyword("nil"); }
    static SourceCode numericValue(std::int64_t number);
    static SourceCode booleanValue(bool value);
    // A string literal of document text; the text is escaped (see escapedStringLiteral) and the
    // `stringValue` token covers the escaped contents.
    static SourceCode stringValue(std::string_view text);
    static SourceCode enumerationValue(std::string name);
    static SourceCode methodParameter(std::string name, const SourceCode& value);
    static SourceCode parentheses();
    static SourceCode CGSize(std::string width, std::string height);
    static SourceCode CGPoint(std::string x, std::string y);
    static SourceCode NSRange(std::string location, std::string length);
    static SourceCode CGRect(std::string x, std::string y, std::string width, std::string height);

    // One template line: each "[*]" takes the next argument; missing arguments leave it empty,
    // surplus arguments are dropped.
    static SourceCode expand(std::string_view templateText, std::initializer_list<SourceCode> arguments = {});
    static SourceCode expand(std::string_view templateText, const std::vector<SourceCode>& arguments);
    // The same with the arguments pointed to, for fragments a braced list of values would copy.
    static SourceCode expand(std::string_view templateText, std::initializer_list<const SourceCode*> arguments);
    // A template of several lines split at each line feed; each line takes as many of the remaining
    // arguments as it has "[*]" markers.
    static std::vector<SourceCode> lines(std::string_view templateText, std::vector<SourceCode> arguments = {});

    const std::string& string() const { return string_; }
    const std::vector<TokenPtr>& tokens() const;
    bool isEmpty() const { return string_.empty(); }
    std::size_t utf16Length() const { return utf16Length_; }
    // The pieces of text the tokens cover, in token order; tokens off character boundaries are left out.
    std::vector<std::string> substrings() const;

    // A token's place, in UTF-16 units from the start of the fragment.
    struct Place {
        std::size_t lower;
        std::size_t upper;
    };
    // Whether every token is a Swift, symbol or comment token counted in UTF-16, so that the places below
    // stand for the tokens exactly.
    bool hasPlainTokens() const;
    // The places of the Swift tokens of the identifier, or of the symbols, in token order.
    std::vector<Place> placesOf(ID id) const;
    std::vector<Place> placesOf(SymbolID id) const;
    // The text in the place replaced by the fragment with its tokens: the tokens before the place stay,
    // those after it move, those reaching into it go. For a fragment with plain tokens.
    SourceCode replacingPlace(Place place, const SourceCode& replacement) const;

    // The first occurrence replaced, the tokens adjusted; the same fragment when the text does not occur.
    SourceCode replacingFirstOccurrence(std::string_view target, std::string_view replacement) const;

    // The fragments one after another, with room for all of them made first.
    static SourceCode concatenated(std::initializer_list<const SourceCode*> parts);
    friend SourceCode operator+(const SourceCode& left, const SourceCode& right);
    friend SourceCode operator+(SourceCode&& left, const SourceCode& right) { return std::move(left += right); }
    // The right tokens move by the receiver's length; tokens that stay where they are are shared.
    SourceCode& operator+=(const SourceCode& right);

    // Canonically equivalent texts and pairwise equal token ranges.
    friend bool operator==(const SourceCode& a, const SourceCode& b);
    // The texts only, by Unicode scalar values after canonical normalisation.
    friend bool operator<(const SourceCode& a, const SourceCode& b);

private:
    enum class Family : std::uint8_t { swift, symbol, comment, other };
    // A token as its range, its class and its identifier; for a token of another class, the identifier is
    // the index of the object to copy in others_.
    struct Mark {
        NSInteger lower;
        NSInteger upper;
        std::int32_t id;
        Family family;
        std::uint8_t mode;  // the range's counting mode, as its raw value

        static Mark of(const qo::QORTextRange& range, Family family, int id);
        qo::QORTextRange range() const;
        void setRange(const qo::QORTextRange& range);
    };
    // The marks of a fragment, the first one held in place: most fragments are a single token, and a
    // fragment made or copied takes no allocation for it.
    class Marks {
    public:
        Marks() : heap_(nullptr) {}
        Marks(const Marks& other) : Marks() { append(other.begin(), other.end()); }
        Marks(Marks&& other) noexcept : Marks() { take(other); }
        Marks& operator=(const Marks& other);
        Marks& operator=(Marks&& other) noexcept;
        ~Marks() { release(); }

        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        Mark* begin() { return data(); }
        Mark* end() { return data() + size_; }
        const Mark* begin() const { return data(); }
        const Mark* end() const { return data() + size_; }
        const Mark& operator[](std::size_t i) const { return data()[i]; }

        void reserve(std::size_t count) {
            if (count > capacity_) grow(count);
        }
        void push_back(const Mark& mark) {
            if (size_ == capacity_) grow(std::size_t(capacity_) * 2 + 2);
            data()[size_++] = mark;
        }
        // Appended whole, so that a fragment grown by many additions reallocates geometrically.
        void append(const Mark* first, const Mark* last);

    private:
        Mark* data() { return capacity_ > 1 ? heap_ : &inline_; }
        const Mark* data() const { return capacity_ > 1 ? heap_ : &inline_; }
        void grow(std::size_t capacity);
        void take(Marks& other) noexcept {
            size_ = other.size_;
            capacity_ = other.capacity_;
            if (capacity_ > 1)
                heap_ = other.heap_;
            else
                inline_ = other.inline_;
            other.size_ = 0;
            other.capacity_ = 1;
        }
        void release() noexcept {
            if (capacity_ > 1) ::operator delete(heap_);
            capacity_ = 1;
        }

        union {
            Mark inline_;
            Mark* heap_;
        };
        std::uint32_t size_ = 0;
        std::uint32_t capacity_ = 1;
    };

    void addToken(const TokenPtr& token);
    std::vector<Place> placesOf(Family family, int id) const;
    TokenPtr tokenOf(const Mark& mark) const;
    void addMark(NSInteger length, Family family, int id);
    template <class Argument>
    static SourceCode expandEach(std::string_view templateText, std::size_t count, Argument argument);

    std::string string_;
    Marks marks_;
    std::vector<TokenPtr> others_;
    std::size_t utf16Length_ = 0;
    // The token objects, made on the first call of tokens().
    mutable std::unique_ptr<const std::vector<TokenPtr>> tokens_;
};

SourceCode joined(const std::vector<SourceCode>& fragments, const SourceCode& separator);
SourceCode joined(const std::vector<SourceCode>& fragments);

// A text as the contents of a Swift string literal: backslash, quotation mark, line feed, carriage
// return, tab and NUL as their short escapes, other control characters as "\u{XX}".
std::string escapedStringLiteral(std::string_view text);

// Swift string order: canonical equivalence, then Unicode scalar values of the normalised texts.
bool textsEqual(std::string_view a, std::string_view b);
bool textLess(std::string_view a, std::string_view b);

std::size_t utf16Length(std::string_view utf8);
// Where the text's first `utf16Offset` UTF-16 units end, in bytes; the text's length when it is shorter.
std::size_t byteOffsetOf(std::string_view utf8, std::size_t utf16Offset);

}  // namespace ondrix
