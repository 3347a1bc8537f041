/*
 * Builds the expression that creates a toolbar item, taking the class from className() and the
 * identifier from the fields the item filled while its attributes were read.
 */
#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarItemInitializer.h"

#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarItemElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

NSToolbarItemInitializer::NSToolbarItemInitializer(std::shared_ptr<NSToolbarItemElement> item,
                                                   const EncodingContext& context)
    : EncodingInitializer(std::move(item), context)
{
}

SourceIdentityPtr NSToolbarItemInitializer::id() const
{
    const auto item = elementAs<NSToolbarItemElement>();
    // The explicit identifier wins whenever it is present, even if its text is empty; the implicit
    // one is used only when there is no explicit property.
    const auto& identifier = item->explicitItemIdentifier() ? item->explicitItemIdentifier()
                                                            : item->implicitItemIdentifier();
    const auto identifierCode = identifier ? identifier->value(context()) : SourceCode::stringValue("");
    const auto [name, isCustom] = className();
    // Only the created class can be custom. The identifier type stays NSToolbarItem.Identifier, so
    // a custom class MyItem gives MyItem(itemIdentifier: NSToolbarItem.Identifier("…")).
    return SourceIdentity::make(
        nodeID(), SourceCode::expand("[*]([*]: [*].[*]([*]))",
                                     {isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name),
                                      SourceCode::argumentLabel("itemIdentifier"),
                                      SourceCode::systemClassName("NSToolbarItem"),
                                      SourceCode::systemClassName("Identifier"), identifierCode}));
}

}  // namespace ondrix
