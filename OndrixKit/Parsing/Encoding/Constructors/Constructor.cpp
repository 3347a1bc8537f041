/*
 * Assembles initializers as lists of source lines, either around a super call or with one fixed
 * statement. addStatement fills two lists; a subclass's encode passes its header and super line to
 * linesAround, which puts the indented lists before and after that line. The header and the
 * closing brace are made with unlinkedLine, while added statements are written as copies that keep
 * their origin.
 */
#include "OndrixKit/Parsing/Encoding/Constructors/Constructor.h"

#include "OndrixKit/Parsing/Encoding/EncodingContext.h"

namespace ondrix {

namespace {

SourceIdentityPtr closingBrace(const EncodingContext& context)
{
    return unlinkedLine(SourceCode::expand("[*]}", {indentation(context, 1)}));
}

}  // namespace

SourceCode indentation(const EncodingContext& context, int levels)
{
    std::string text;
    // Zero levels give an empty text; with an indent of four blanks, two levels give eight.
    for (int i = 0; i < levels; ++i)
        text += context.indent();
    return SourceCode::whitespace(std::move(text));
}

SourceCode initializerAccessPrefix(AccessLevel level)
{
    if (level != AccessLevel::private_)
        return SourceCode::empty();
    return SourceCode::keyword(std::string(rawValue(level))) + SourceCode::space();
}

SourceIdentityPtr unlinkedLine(SourceCode code)
{
    return SourceIdentity::make("", std::move(code));
}

std::vector<SourceIdentityPtr> singleStatementInitializer(const EncodingContext& context, AccessLevel accessLevel,
                                                          const SourceCode& declaration, const SourceCode& statement)
{
    return {unlinkedLine(indentation(context, 1) + initializerAccessPrefix(accessLevel) + declaration),
            unlinkedLine(indentation(context, 2) + statement), closingBrace(context)};
}

Constructor::Constructor(Configuration configuration, const EncodingContext& context)
    : configuration_(configuration), context_(context)
{
}

std::vector<SourceIdentityPtr> Constructor::encode() const
{
    return {};
}

// Within each of the two lists, the order of the calls is the order of the written lines.
void Constructor::addStatement(SourceIdentityPtr statement, bool isBeforeSuperCall)
{
    (isBeforeSuperCall ? statementsBeforeSuper_ : statementsAfterSuper_).push_back(std::move(statement));
}

std::vector<SourceIdentityPtr> Constructor::indentedStatements(bool beforeSuper) const
{
    const auto& statements = beforeSuper ? statementsBeforeSuper_ : statementsAfterSuper_;
    const auto prefix = indent(2);
    std::vector<SourceIdentityPtr> result;
    result.reserve(statements.size());
    for (const auto& statement : statements) {
        auto line = statement->prepending(prefix);
        // The mark is cleared on the indented copy, so the stored statement keeps its own.
        line->setHasErrors(false);
        result.push_back(std::move(line));
    }
    return result;
}

std::vector<SourceIdentityPtr> Constructor::linesAround(const SourceCode& header, SourceIdentityPtr superCall) const
{
    std::vector<SourceIdentityPtr> lines{unlinkedLine(indent(1) + initializerAccessPrefix(accessLevel_) + header)};
    for (auto& line : indentedStatements(true))
        lines.push_back(std::move(line));
    // The super line goes in as passed, so the caller has to indent it two levels itself; the
    // header and the statements get their indent here.
    lines.push_back(std::move(superCall));
    for (auto& line : indentedStatements(false))
        lines.push_back(std::move(line));
    lines.push_back(closingBrace(context_));
    return lines;
}

SourceCode Constructor::indent(int levels) const
{
    return indentation(context_, levels);
}

}  // namespace ondrix
