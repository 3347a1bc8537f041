/*
 * Builds the expression that creates a menu, choosing its form by the root trait and then by the
 * presence of a title. The root test comes first, so a root menu becomes a super.init call with or
 * without a title.
 */
#include "OndrixKit/Parsing/Elements/Menu/AppKit/NSMenuInitializer.h"

#include "OndrixKit/Parsing/Elements/Menu/AppKit/AppKitMenuElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

NSMenuInitializer::NSMenuInitializer(std::shared_ptr<AppKitMenuElement> element, const EncodingContext& context,
                                     std::shared_ptr<StringProperty> title)
    : EncodingInitializer(std::move(element), context), title_(std::move(title))
{
}

SourceIdentityPtr NSMenuInitializer::id() const
{
    const auto label = SourceCode::argumentLabel("title");
    if (element()->traits().contains(ElementTraits::isRoot)) {
        // This form has a fixed title argument, so a missing title is written as an empty literal.
        const auto title = title_ ? title_->value(context()) : SourceCode::stringValue("");
        return SourceIdentity::make(nodeID(), SourceCode::expand("super.init([*]: [*])", {label, title}));
    }
    if (!title_)
        return ObjectInitializer::id();
    // The flag tells a custom class from a system one, which decides how the name is written as
    // code.
    const auto [name, isCustom] = className();
    const auto nameCode = isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name);
    return SourceIdentity::make(nodeID(), SourceCode::expand("[*]([*]: [*])", {nameCode, label, title_->value(context())}));
}

}  // namespace ondrix
