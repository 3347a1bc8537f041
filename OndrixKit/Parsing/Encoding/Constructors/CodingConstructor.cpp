/*
 * Writes the archiving initializer as three lines by filling two token templates and handing them
 * to the shared single-statement helper.
 */
#include "OndrixKit/Parsing/Encoding/Constructors/CodingConstructor.h"

namespace ondrix {

CodingConstructor::CodingConstructor(const EncodingContext& context, bool isFailable)
    : Constructor(Configuration::custom, context), isFailable_(isFailable)
{
}

std::vector<SourceIdentityPtr> CodingConstructor::encode() const
{
    // Each template piece is the token the declaration would be joined from.
    const auto declaration = SourceCode::expand(
        "[*] init[*]([*]: [*]) {", {SourceCode::keyword("required"), isFailable_ ? SourceCode::questionMark() : SourceCode(),
                                    SourceCode::argumentLabel("coder"), SourceCode::systemClassName("NSCoder")});
    // Swift accepts an initializer that never sets up its object when the body ends in fatalError,
    // which does not return.
    const auto statement = SourceCode::expand(
        "[*]([*])", {SourceCode::keyword("fatalError"), SourceCode::stringValue("Please use this class from code.")});
    return singleStatementInitializer(context(), accessLevel(), declaration, statement);
}

}  // namespace ondrix
