/*
 * Writes the root view controller initializer as a header line and an indented super call, and
 * leaves the rest of the body to linesAround.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/NavigationControllerConstructor.h"

namespace ondrix {

NavigationControllerConstructor::NavigationControllerConstructor(const EncodingContext& context)
    : Constructor(Configuration::overridden, context)
{
}

std::vector<SourceIdentityPtr> NavigationControllerConstructor::encode() const
{
    const auto header = SourceCode::keyword("override") + SourceCode::space() + SourceCode::keyword("init") +
                        SourceCode::leftParenthesis() +
                        SourceCode::methodParameter("rootViewController", SourceCode::systemClassName("UIViewController")) +
                        SourceCode::rightParenthesis() + SourceCode::space() + SourceCode::leftCurlyBracket();
    // The parameter helper also serves for the call: given a label and a variable it yields
    // "rootViewController: rootViewController".
    const auto superCall = indent(2) + SourceCode::keyword("super") + SourceCode::dot() + SourceCode::keyword("init") +
                           SourceCode::leftParenthesis() +
                           SourceCode::methodParameter("rootViewController", SourceCode::variableName("rootViewController")) +
                           SourceCode::rightParenthesis();
    // The super call is fixed text that stems from no document node, hence an unlinked line.
    return linesAround(header, unlinkedLine(superCall));
}

}  // namespace ondrix
