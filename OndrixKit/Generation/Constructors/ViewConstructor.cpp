/*
 * Writes an initializer around the call `super.init(frame: CGRect())`; superCall() gives that call
 * as a line of its own.
 */
#include "OndrixKit/Generation/Constructors/ViewConstructor.h"

namespace ondrix {

namespace {

SourceCode superCallCode()
{
    return SourceCode::keyword("super") + SourceCode::dot() + SourceCode::keyword("init") +
           SourceCode::leftParenthesis() + SourceCode::argumentLabel("frame") + SourceCode::colon() +
           SourceCode::space() + SourceCode::systemClassName("CGRect") + SourceCode::parentheses() +
           SourceCode::rightParenthesis();
}

}  // namespace

SourceIdentityPtr ViewConstructor::superCall() const
{
    return unlinkedLine(indent(2) + superCallCode());
}

std::vector<SourceIdentityPtr> ViewConstructor::encode() const
{
    // The header is `override init(frame: CGRect) {` when the designated initializer is
    // overridden, and `init() {` otherwise. Each [*] takes the next piece of the list, so their
    // order matters.
    const auto header = usesOverridenDesignatedInitializer_
                            ? SourceCode::expand("[*] [*]([*]: [*]) {",
                                                 {SourceCode::keyword("override"), SourceCode::keyword("init"),
                                                  SourceCode::argumentLabel("frame"), SourceCode::systemClassName("CGRect")})
                            : SourceCode::expand("[*]() {", {SourceCode::keyword("init")});
    return linesAround(header, *unlinkedLine(superCallCode()));
}

}  // namespace ondrix
