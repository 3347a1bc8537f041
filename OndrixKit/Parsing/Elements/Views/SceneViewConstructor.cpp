/*
 * Feeds the frame and the options, or nil, to the fixed-argument initializer and carries an error
 * on the options over to the super line.
 */
#include "OndrixKit/Parsing/Elements/Views/SceneViewConstructor.h"

namespace ondrix {

// The base is initialized before options_, so the pointer is still intact while its code and ids
// are read.
SceneViewConstructor::SceneViewConstructor(const EncodingContext& context, SourceIdentityPtr options)
    : FixedArgumentsConstructor(context,
                                {{"frame", SourceCode::systemClassName("CGRect") + SourceCode::parentheses()},
                                 {"options", options ? options->code() : SourceCode::nil()}},
                                options ? options->nodeID() : "", options ? options->attributeID() : std::nullopt),
      options_(std::move(options))
{
}

std::vector<SourceIdentityPtr> SceneViewConstructor::encode() const
{
    auto lines = FixedArgumentsConstructor::encode();
    // Index 0 is the "init() {" line and the statements before super follow it: with two of them
    // the super line is at index 3.
    if (options_ && options_->hasErrors())
        lines.at(1 + statementsBeforeSuper().size())->setHasErrors(true);
    return lines;
}

}  // namespace ondrix
