/*
 * Writes a view's initializer in one of two header forms around the same super call. encode
 * chooses the header by the flag and leaves the layout to linesAround.
 */
#include "OndrixKit/Parsing/Encoding/Constructors/ViewConstructor.h"

namespace ondrix {

SourceIdentityPtr ViewConstructor::superCall() const
{
    return unlinkedLine(indent(2) + SourceCode::keyword("super") + SourceCode::dot() + SourceCode::keyword("init") +
                        SourceCode::leftParenthesis() + SourceCode::argumentLabel("frame") + SourceCode::colon() +
                        SourceCode::space() + SourceCode::systemClassName("CGRect") + SourceCode::parentheses() +
                        SourceCode::rightParenthesis());
}

std::vector<SourceIdentityPtr> ViewConstructor::encode() const
{
    const auto header = usesOverridenDesignatedInitializer_
                            ? SourceCode::expand("[*] [*]([*]: [*]) {",
                                                 {SourceCode::keyword("override"), SourceCode::keyword("init"),
                                                  SourceCode::argumentLabel("frame"), SourceCode::systemClassName("CGRect")})
                            : SourceCode::expand("[*]() {", {SourceCode::keyword("init")});
    // superCall is virtual, so a subclass can replace just this line and keep both headers; its
    // replacement has to bring its own indent of two levels.
    return linesAround(header, superCall());
}

}  // namespace ondrix
