/*
 * Renders the opening and the super call of a window controller's initialiser; the statements that
 * follow are added to the constructor by its creator, and the stored window is not read while
 * encoding.
 */
#include "OndrixKit/Parsing/Elements/Windows/WindowControllerConstructor.h"

namespace ondrix {

WindowControllerConstructor::WindowControllerConstructor(const EncodingContext& context,
                                                         std::shared_ptr<AKWindowElement> window)
    : Constructor(Configuration::custom, context), window_(std::move(window))
{
}

std::vector<SourceIdentityPtr> WindowControllerConstructor::encode() const
{
    return linesAround(SourceCode::expand("init() {"),
                       unlinkedLine(indent(2) + SourceCode::expand("super.init([*]: nil)",
                                                                   {SourceCode::argumentLabel("window")})));
}

}  // namespace ondrix
