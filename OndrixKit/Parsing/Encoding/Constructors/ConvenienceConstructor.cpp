/*
 * Writes an initializer without parameters that forwards to the nib initializer with nil for both
 * arguments, built token by token and laid out by singleStatementInitializer.
 */
#include "OndrixKit/Parsing/Encoding/Constructors/ConvenienceConstructor.h"

#include "OndrixKit/Parsing/Encoding/Constructors/Constructor.h"

namespace ondrix {

std::vector<SourceIdentityPtr> ConvenienceViewControllerConstructor::encode() const
{
    const auto declaration = SourceCode::keyword("convenience") + SourceCode::space() + SourceCode::keyword("init") +
                             SourceCode::parentheses() + SourceCode::space() + SourceCode::leftCurlyBracket();
    // Gives "self.init(nibName: nil, bundle: nil)". Swift requires a convenience initializer to
    // delegate to self, not to super.
    const auto statement = SourceCode::keyword("self") + SourceCode::dot() + SourceCode::keyword("init") +
                           SourceCode::leftParenthesis() + SourceCode::methodParameter("nibName", SourceCode::nil()) +
                           SourceCode::comma() + SourceCode::space() +
                           SourceCode::methodParameter("bundle", SourceCode::nil()) + SourceCode::rightParenthesis();
    return singleStatementInitializer(context(), accessLevel(), declaration, statement);
}

}  // namespace ondrix
