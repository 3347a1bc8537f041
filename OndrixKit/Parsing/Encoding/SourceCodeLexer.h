#pragma once
// Cuts a code template ("[*] = [*]", "if [*] {") into its fixed pieces.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ondrix {

class SourceCodeLexer {
public:
    enum class Token : int {
        placeholder, private_, selector, initialize, super_, self_, let, var, true_, false_, nil,
        leftParenthesis, rightParenthesis, dot, space, equals, colon, comma, underscore, questionMark,
        leftCurlyBracket, rightCurlyBracket, leftSquareBracket, rightSquareBracket, as, set, lazy, if_,
        asterisk, func, class_, quotationMark, plus, do_, leftArrow, operratorAnd, exclamation,
    };
    static constexpr int tokenCount = 37;

    static std::optional<Token> tokenFromRawValue(int rawValue);
    static std::vector<Token> allCases();
    static std::string_view text(Token token);

    explicit SourceCodeLexer(std::string expression) : expression_(std::move(expression)) {}
    const std::string& expression() const { return expression_; }

    // The pieces in text order, each case tried in raw-value order. A character outside the template
    // language is reported as an assertion and skipped.
    std::vector<Token> tokenize() const;

private:
    std::string expression_;
};

}  // namespace ondrix
