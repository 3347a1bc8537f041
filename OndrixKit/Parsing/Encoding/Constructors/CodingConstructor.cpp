#include "OndrixKit/Parsing/Encoding/Constructors/CodingConstructor.h"

namespace ondrix {

CodingConstructor::CodingConstructor(const EncodingContext& context, bool isFailable)
    : Constructor(Configuration::custom, context), isFailable_(isFailable)
{
}

std::vector<SourceIdentityPtr> CodingConstructor::encode() const
{
    auto declaration = SourceCode::keyword("required") + SourceCode::space() + SourceCode::keyword("init");
    if (isFailable_)
        declaration += SourceCode::questionMark();
    declaration += SourceCode::leftParenthesis() + SourceCode::argumentLabel("coder") + SourceCode::colon() +
                   SourceCode::space() + SourceCode::systemClassName("NSCoder") + SourceCode::rightParenthesis() +
                   SourceCode::space() + SourceCode::leftCurlyBracket();
    const auto statement = SourceCode::keyword("fatalError") + SourceCode::leftParenthesis() +
                           SourceCode::stringValue("Please use this class from code.") + SourceCode::rightParenthesis();
    return singleStatementInitializer(context(), accessLevel(), declaration, statement);
}

}  // namespace ondrix
