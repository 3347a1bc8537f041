#include "Support/ContextTestSupport.h"

#include "vynTextTokenization/SwiftToken.h"

namespace ondrix::test {

SourceIdentityPtr statementLine(std::string text, bool hasErrors, std::string nodeID) {
    auto line = SourceIdentity::make(std::move(nodeID), SourceCode::propertyName(std::move(text)));
    line->setHasErrors(hasErrors);
    return line;
}

CodeUnitPtr statement(std::string text, bool hasErrors) {
    return std::make_shared<CodeUnit>(statementLine(std::move(text), hasErrors));
}

CodeUnitPtr statements(std::vector<std::string> texts, std::vector<std::size_t> erroneous) {
    std::vector<SourceIdentityPtr> lines;
    for (auto& text : texts) lines.push_back(statementLine(std::move(text)));
    for (auto index : erroneous) lines.at(index)->setHasErrors(true);
    return std::make_shared<CodeUnit>(std::move(lines));
}

std::vector<std::string> textsOf(const std::vector<SourceIdentityPtr>& lines) {
    std::vector<std::string> result;
    for (const auto& line : lines) result.push_back(line->code().string());
    return result;
}

std::vector<std::string> textsOf(const std::vector<CodeUnitPtr>& units) {
    std::vector<std::string> result;
    for (const auto& unit : units) {
        for (const auto& text : textsOf(unit->identities())) result.push_back(text);
    }
    return result;
}

std::vector<std::string> tokensOf(const SourceCode& code) {
    std::vector<std::string> result;
    const auto pieces = code.substrings();
    for (std::size_t i = 0; i < code.tokens().size(); ++i) {
        const auto& token = code.tokens()[i];
        std::string name = "?";
        if (auto swift = std::dynamic_pointer_cast<const qo::SwiftToken>(token))
            name = std::string(qo::SwiftTokenTraits::name(swift->id()));
        else if (auto symbol = std::dynamic_pointer_cast<const qo::SwiftSymbolToken>(token))
            name = "symbol";
        result.push_back((i < pieces.size() ? pieces[i] : std::string()) + ":" + name);
    }
    return result;
}

}  // namespace ondrix::test
