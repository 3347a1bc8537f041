/*
 * Turns a document's table style into the super call argument of generated table views and table
 * view controllers, keeping with it the node and attribute it came from.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewConstructor.h"

#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

SourceIdentityPtr tableStyleIdentity(const std::shared_ptr<EnumerationProperty>& style, const EncodingContext& context)
{
    // A refused word leaves the case empty, which would write a lone ".".
    if (!style || style->enumerationValue().empty())
        return SourceIdentity::make("", std::nullopt, SourceCode::enumerationValue("plain"));
    // Keeps the link to the document, unlike the fallback above, which has an empty node and no
    // attribute.
    return SourceIdentity::make(style->nodeID(), style->attributeID(), style->value(context));
}

// The style must not be null, as it is read for the base arguments first and moved into the field
// only afterwards.
TableViewConstructor::TableViewConstructor(const EncodingContext& context, SourceIdentityPtr style)
    : FixedArgumentsConstructor(context,
                                {{"frame", SourceCode::systemClassName("CGRect") + SourceCode::parentheses()},
                                 {"style", style->code()}},
                                style->nodeID(), style->attributeID()),
      style_(std::move(style))
{
}

// UIKit's table view controller initializer takes a style but no frame, hence the single argument.
TableViewControllerConstructor::TableViewControllerConstructor(const EncodingContext& context, SourceIdentityPtr style)
    : FixedArgumentsConstructor(context, {{"style", style->code()}}, style->nodeID(), style->attributeID()),
      style_(std::move(style))
{
}

}  // namespace ondrix
