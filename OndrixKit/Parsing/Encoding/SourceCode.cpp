#include "OndrixKit/Parsing/Encoding/SourceCode.h"

#include "Foundation/NSString.h"
#include "vynFoundationTypes/QORStringRange.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace ondrix {

using qo::QORTextMode;
using qo::QORTextRange;

std::size_t utf16Length(std::string_view utf8) {
    std::size_t length = 0;
    for (unsigned char byte : utf8) {
        if ((byte & 0xC0) == 0x80) continue;  // continuation byte
        length += byte >= 0xF0 ? 2 : 1;       // four-byte sequences are surrogate pairs
    }
    return length;
}

namespace {

QORTextRange utf16Range(std::size_t lower, std::size_t upper) {
    return QORTextRange(QORTextMode::utf16, NSInteger(lower), NSInteger(upper));
}

std::string normalized(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return std::string(text);
    const auto source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    icu::UnicodeString result = nfd->normalize(source, status);
    if (U_FAILURE(status)) return std::string(text);
    std::string utf8;
    result.toUTF8String(utf8);
    return utf8;
}

}  // namespace

SourceCode::SourceCode(std::string string, std::vector<TokenPtr> tokens)
    : string_(std::move(string)), tokens_(std::move(tokens)), utf16Length_(ondrix::utf16Length(string_)) {}

SourceCode SourceCode::whitespace(std::string string) { return SourceCode(std::move(string), {}); }

SourceCode SourceCode::token(std::string string, ID id) {
    const auto length = ondrix::utf16Length(string);
    return SourceCode(std::move(string), {std::make_shared<qo::SwiftToken>(utf16Range(0, length), id)});
}

SourceCode SourceCode::commentToken(std::string string, CommentID id) {
    const auto length = ondrix::utf16Length(string);
    return SourceCode(std::move(string), {std::make_shared<qo::SwiftCommentToken>(utf16Range(0, length), id)});
}

SourceCode SourceCode::symbol(std::string symbol, SymbolID id) {
    const auto length = ondrix::utf16Length(symbol);
    return SourceCode(std::move(symbol), {std::make_shared<qo::SwiftSymbolToken>(utf16Range(0, length), id)});
}

SourceCode SourceCode::symbol(SymbolID id) {
    return symbol(std::string(qo::SwiftSymbolTokenTraits::rawValue(id)), id);
}

SourceCode SourceCode::numericValue(std::int64_t number) { return numericValue(std::to_string(number)); }

SourceCode SourceCode::booleanValue(bool value) { return token(value ? "true" : "false", ID::booleanValue); }

SourceCode SourceCode::stringValue(std::string_view text) {
    const auto quote = symbol(SymbolID::quotationMark);
    return quote + token(escapedStringLiteral(text), ID::stringValue) + quote;
}

SourceCode SourceCode::enumerationValue(std::string name) {
    return dot() + token(std::move(name), ID::enumerationValue);
}

SourceCode SourceCode::methodParameter(std::string name, const SourceCode& value) {
    return argumentLabel(std::move(name)) + colon() + space() + value;
}

SourceCode SourceCode::parentheses() { return leftParenthesis() + rightParenthesis(); }

SourceCode SourceCode::CGSize(std::string width, std::string height) {
    return expand("[*]([*]: [*], [*]: [*])", {systemClassName("CGSize"), argumentLabel("width"),
                                               numericValue(std::move(width)), argumentLabel("height"),
                                               numericValue(std::move(height))});
}

SourceCode SourceCode::CGPoint(std::string x, std::string y) {
    return expand("[*]([*]: [*], [*]: [*])", {systemClassName("CGPoint"), argumentLabel("x"), numericValue(std::move(x)),
                                               argumentLabel("y"), numericValue(std::move(y))});
}

SourceCode SourceCode::NSRange(std::string location, std::string length) {
    return expand("[*]([*], [*])",
                  {systemClassName("NSMakeRange"), numericValue(std::move(location)), numericValue(std::move(length))});
}

SourceCode SourceCode::CGRect(std::string x, std::string y, std::string width, std::string height) {
    return expand("[*]([*]: [*], [*]: [*], [*]: [*], [*]: [*])",
                  {systemClassName("CGRect"), argumentLabel("x"), numericValue(std::move(x)), argumentLabel("y"),
                   numericValue(std::move(y)), argumentLabel("width"), numericValue(std::move(width)),
                   argumentLabel("height"), numericValue(std::move(height))});
}

std::vector<std::string> SourceCode::substrings() const {
    std::vector<std::string> pieces;
    const NSString text(string_);
    for (const auto& token : tokens_) {
        if (auto piece = token->range().substring(text)) pieces.push_back(piece->utf8());
    }
    return pieces;
}

SourceCode SourceCode::replacingFirstOccurrence(std::string_view target, std::string_view replacement) const {
    const NSString text(string_);
    const NSString targetText(target);
    const ::NSRange found = text.rangeOfString(targetText);
    if (found.location == NSNotFound) return *this;
    const NSString replacementText(replacement);
    std::vector<TokenPtr> tokens;
    tokens.reserve(tokens_.size());
    for (const auto& token : tokens_) {
        qo::QORStringRange range(text, token->range(), false);
        range.replaceFirst(targetText, replacementText);
        tokens.push_back(token->copy(range.range()));
    }
    return SourceCode(text.stringByReplacingCharactersInRange(found, replacementText).utf8(), std::move(tokens));
}

SourceCode operator+(const SourceCode& left, const SourceCode& right) {
    SourceCode sum = left;
    return std::move(sum += right);
}

SourceCode& SourceCode::operator+=(const SourceCode& right) {
    if (right.tokens_.empty() && right.string_.empty()) return *this;
    if (&right == this) return *this += SourceCode(right);
    tokens_.reserve(tokens_.size() + right.tokens_.size());
    std::optional<NSString> leftText;  // only for tokens counted in another unit
    for (const auto& token : right.tokens_) {
        const auto& range = token->range();
        NSInteger shift = NSInteger(utf16Length_);
        if (range.mode != QORTextMode::utf16) {
            if (!leftText) leftText = NSString(string_);
            shift = range.mode.length(*leftText);
        }
        if (shift == 0)
            tokens_.push_back(token);
        else
            tokens_.push_back(token->copy(QORTextRange(range.mode, range.lowerBound + shift, range.upperBound + shift)));
    }
    string_ += right.string_;
    utf16Length_ += right.utf16Length_;
    return *this;
}

bool operator==(const SourceCode& a, const SourceCode& b) {
    if (a.tokens_.size() != b.tokens_.size() || !textsEqual(a.string_, b.string_)) return false;
    for (std::size_t i = 0; i < a.tokens_.size(); ++i) {
        if (!(*a.tokens_[i] == *b.tokens_[i])) return false;
    }
    return true;
}

bool operator<(const SourceCode& a, const SourceCode& b) { return textLess(a.string_, b.string_); }

SourceCode joined(const std::vector<SourceCode>& fragments, const SourceCode& separator) {
    SourceCode result;
    for (std::size_t i = 0; i < fragments.size(); ++i) {
        result += fragments[i];
        if (i + 1 < fragments.size()) result += separator;
    }
    return result;
}

SourceCode joined(const std::vector<SourceCode>& fragments) { return joined(fragments, SourceCode::empty()); }

std::string escapedStringLiteral(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        switch (c) {
        case '\\': result += "\\\\"; continue;
        case '"': result += "\\\""; continue;
        case '\n': result += "\\n"; continue;
        case '\r': result += "\\r"; continue;
        case '\t': result += "\\t"; continue;
        case '\0': result += "\\0"; continue;
        default: break;
        }
        unsigned scalar = c;
        bool control = c < 0x20 || c == 0x7F;
        // C1 controls U+0080...U+009F are C2 80...C2 9F in UTF-8.
        if (c == 0xC2 && i + 1 < text.size() && (unsigned char)text[i + 1] >= 0x80 && (unsigned char)text[i + 1] <= 0x9F) {
            scalar = (unsigned char)text[++i];
            control = true;
        }
        if (!control) {
            result += char(c);
            continue;
        }
        char escape[12];
        std::snprintf(escape, sizeof escape, "\\u{%02X}", scalar);
        result += escape;
    }
    return result;
}

namespace {

// ASCII text is its own canonical decomposition.
bool isASCII(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
}

}  // namespace

bool textsEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (isASCII(a) && isASCII(b)) return false;
    return normalized(a) == normalized(b);
}

// UTF-8 byte order is Unicode scalar order.
bool textLess(std::string_view a, std::string_view b) {
    if (isASCII(a) && isASCII(b)) return a < b;
    return normalized(a) < normalized(b);
}

}  // namespace ondrix
