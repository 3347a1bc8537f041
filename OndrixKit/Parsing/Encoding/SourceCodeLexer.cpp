/*
 * Turns code templates into SourceCode fragments with their syntax tokens. One table gives both
 * the text the lexer matches and the kind of token the expander makes of it, so the two cannot
 * disagree. Each expand overload and each line of a multi-line template goes through expandEach,
 * which takes the cut pieces from a per-thread cache, appends fixed pieces with their marks and
 * puts the next argument at each placeholder. Text outside the template language is reported and
 * left out of the result.
 */
#include "OndrixKit/Parsing/Encoding/SourceCodeLexer.h"

#include "OndrixKit/Parsing/Encoding/SourceCode.h"
#include "vynRuntime/Assertion.h"

#include <array>
#include <string>
#include <unordered_map>
#include <variant>

namespace ondrix {
namespace {

using ID = qo::SwiftTokenID;
using SymbolID = qo::SwiftSymbolTokenID;
using Lexeme = SourceCodeLexer::Token;

struct Plain {};
// What the expander makes of each case: the next argument, plain text, a word token or a symbol token.
struct Placeholder {};
using Piece = std::variant<Placeholder, Plain, ID, SymbolID>;

struct Row {
    std::string_view text;
    Piece piece;
};

// Indexed by the raw value of Token, so the rows must keep the order of the enumeration. The order
// also settles overlaps, because tokenize() takes the first row that fits: "[*]" stands before "["
// and "*", or no placeholder would ever be found.
const std::array<Row, SourceCodeLexer::tokenCount> rows = {{
    {"[*]", Placeholder{}},
    {"private", ID::keyword},
    {"#selector", ID::keyword},
    {"init", ID::keyword},
    {"super", ID::keyword},
    {"self", ID::keyword},
    {"let", ID::keyword},
    {"var", ID::keyword},
    {"true", ID::booleanValue},
    {"false", ID::booleanValue},
    {"nil", ID::keyword},
    {"(", SymbolID::leftParenthesis},
    {")", SymbolID::rightParenthesis},
    {".", SymbolID::dot},
    {" ", Plain{}},
    {"=", SymbolID::equals},
    {":", SymbolID::colon},
    {",", SymbolID::comma},
    {"_", SymbolID::underscore},
    {"?", SymbolID::questionMark},
    {"{", SymbolID::leftCurlyBracket},
    {"}", SymbolID::rightCurlyBracket},
    {"[", SymbolID::leftSquareBracket},
    {"]", SymbolID::rightSquareBracket},
    {"as", ID::keyword},
    {"set", ID::keyword},
    {"lazy", ID::keyword},
    {"if", ID::keyword},
    {"*", ID::keyword},
    {"func", ID::keywordFunc},
    {"class", ID::keywordType},
    {"\"", SymbolID::quotationMark},
    {"+", SymbolID::plus},
    {"do", ID::keyword},
    {"<", SymbolID::leftArrow},
    {"&", SymbolID::operatorAnd},
    {"!", SymbolID::exclamationMark},
}};

// Length told by the lead byte alone; a stray continuation byte (0x80 to 0xBF) counts as 1, so the
// caller always moves forward.
std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::optional<SourceCodeLexer::Token> SourceCodeLexer::tokenFromRawValue(int rawValue) {
    if (rawValue < 0 || rawValue >= tokenCount) return std::nullopt;
    return Token(rawValue);
}

std::vector<SourceCodeLexer::Token> SourceCodeLexer::allCases() {
    std::vector<Token> cases;
    for (int raw = 0; raw < tokenCount; ++raw) cases.push_back(Token(raw));
    return cases;
}

std::string_view SourceCodeLexer::text(Token token) { return rows.at(std::size_t(token)).text; }

std::vector<SourceCodeLexer::Token> SourceCodeLexer::tokenize() const {
    std::vector<Token> result;
    const std::string_view rest(expression_);
    std::size_t position = 0;
    while (position < rest.size()) {
        bool matched = false;
        // Word boundaries are not looked at: "selfset" gives self and then set.
        for (std::size_t raw = 0; raw < rows.size(); ++raw) {
            if (rest.substr(position).starts_with(rows[raw].text)) {
                result.push_back(Token(raw));
                position += rows[raw].text.size();
                matched = true;
                break;
            }
        }
        if (matched) continue;
        // Skips a whole character, so the message does not quote half of a valid one; the limit
        // keeps a sequence cut off at the end of the text from running past it.
        const std::size_t skipped = std::min(utf8SequenceLength((unsigned char)rest[position]), rest.size() - position);
        qo::Assertion::failure([&] {
            return "Template \"" + expression_ + "\" holds \"" + std::string(rest.substr(position, skipped)) +
                   "\" at " + std::to_string(position) + ", which is not part of the template language";
        });
        position += skipped;
    }
    return result;
}

namespace {

// Looks templates up by their text, without making a key string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// The pieces of a template, cut once per thread for each template that is all template language.
const std::vector<Lexeme>& lexemesOf(std::string_view templateText, std::vector<Lexeme>& uncached) {
    constexpr std::size_t capacity = 4096;
    // One cache per thread, so lookups need no lock.
    thread_local std::unordered_map<std::string, std::vector<Lexeme>, TextHash, std::equal_to<>> cache;
    if (const auto found = cache.find(templateText); found != cache.end()) return found->second;
    std::string key(templateText);
    auto lexemes = SourceCodeLexer(key).tokenize();
    // Matched bytes are weighed against the whole: "let [*]" gives 3 + 1 + 3 = 7 of 7 and is
    // cached, "let x" gives 4 of 5 and is not.
    std::size_t covered = 0;
    for (const auto lexeme : lexemes) covered += rows[std::size_t(lexeme)].text.size();
    // A template with text outside the language is reported each time it is expanded.
    if (covered != templateText.size()) return uncached = std::move(lexemes);
    // Clearing ends the life of references returned earlier on this thread, so a caller must be
    // done with its pieces before the next lookup. Inserting alone leaves them valid.
    if (cache.size() >= capacity) cache.clear();
    return cache.emplace(key, std::move(lexemes)).first->second;
}

}  // namespace

SourceCode SourceCode::expand(std::string_view templateText, std::initializer_list<SourceCode> arguments) {
    return expandEach(templateText, arguments.size(), [&](std::size_t i) -> const SourceCode& { return arguments.begin()[i]; });
}

SourceCode SourceCode::expand(std::string_view templateText, const std::vector<SourceCode>& arguments) {
    return expandEach(templateText, arguments.size(), [&](std::size_t i) -> const SourceCode& { return arguments[i]; });
}

SourceCode SourceCode::expand(std::string_view templateText, std::initializer_list<const SourceCode*> arguments) {
    return expandEach(templateText, arguments.size(), [&](std::size_t i) -> const SourceCode& { return *arguments.begin()[i]; });
}

template <class Argument>
SourceCode SourceCode::expandEach(std::string_view templateText, std::size_t count, Argument argument) {
    SourceCode result;
    // Must outlive lexemes, which may refer to it.
    std::vector<Lexeme> uncached;
    const auto& lexemes = lexemesOf(templateText, uncached);
    // Upper bounds, so that the loop need not reallocate: the bytes of the placeholders themselves
    // and any surplus arguments are counted too.
    std::size_t bytes = templateText.size();
    std::size_t marks = lexemes.size();
    for (std::size_t i = 0; i < count; ++i) {
        bytes += argument(i).string_.size();
        marks += argument(i).marks_.size();
    }
    result.string_.reserve(bytes);
    result.marks_.reserve(marks);
    std::size_t next = 0;
    for (const auto lexeme : lexemes) {
        const Row& row = rows[std::size_t(lexeme)];
        std::visit(
            [&](const auto& piece) {
                using P = std::decay_t<decltype(piece)>;
                if constexpr (std::is_same_v<P, Placeholder>) {
                    if (next < count) result += argument(next++);
                } else {
                    // The fixed pieces are ASCII: one UTF-16 unit per byte.
                    const auto length = NSInteger(row.text.size());
                    result.string_ += row.text;
                    // Kept in step with the text by hand, because += moves an argument's tokens by
                    // this length. In "let [*]" the argument's tokens move by 4.
                    result.utf16Length_ += row.text.size();
                    if constexpr (std::is_same_v<P, ID>)
                        result.addMark(length, Family::swift, int(piece));
                    else if constexpr (std::is_same_v<P, SymbolID>)
                        result.addMark(length, Family::symbol, int(piece));
                }
            },
            row.piece);
    }
    return result;
}

std::vector<SourceCode> SourceCode::lines(std::string_view templateText, std::vector<SourceCode> arguments) {
    std::vector<SourceCode> result;
    std::size_t next = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = templateText.find('\n', start);
        const std::string_view line = templateText.substr(start, end == std::string_view::npos ? end : end - start);
        std::size_t markers = 0;
        for (std::size_t at = line.find("[*]"); at != std::string_view::npos; at = line.find("[*]", at + 3)) ++markers;
        // For the two lines "[*] = [*]" and "}" with three arguments, the first line takes two,
        // the second none, and the third argument is dropped. Once the arguments run out this is 0
        // and the remaining markers stay empty.
        const std::size_t taken = std::min(markers, arguments.size() - next);
        result.push_back(expandEach(line, taken, [&](std::size_t i) -> const SourceCode& { return arguments[next + i]; }));
        next += taken;
        // Tested after the push, so an empty template gives one empty fragment and a final line
        // feed gives an empty last one.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return result;
}

}  // namespace ondrix
