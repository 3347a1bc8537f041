/*
 * Assembles the creation call of a UIKit menu from the parts that the menu element holds back from
 * ordinary property encoding, and limits it to iOS 15.0.
 */
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UIKitMenuInitializer.h"

#include "OndrixKit/Parsing/Elements/Menu/UIKit/UICommandElement.h"
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UIKitMenuElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

UIKitMenuInitializer::UIKitMenuInitializer(std::shared_ptr<UIKitMenuElement> menu, const EncodingContext& context)
    : EncodingInitializer(std::move(menu), context)
{
}

SourceIdentityPtr UIKitMenuInitializer::id() const
{
    const auto menu = elementAs<UIKitMenuElement>();
    // The order of the checks is the order of the arguments. Swift accepts labelled arguments only
    // in their declared order, so moving a block would break the generated call.
    std::vector<SourceCode> arguments;
    if (menu->title())
        arguments.push_back(labelledArgument("title", menu->title()->value(context())));
    if (menu->identifier())
        arguments.push_back(labelledArgument("identifier", menu->identifier()->value(context())));
    if (menu->menuOptions())
        arguments.push_back(labelledArgument("options", menu->menuOptions()->value(context())));
    if (menu->children()) {
        // A children element without commands still writes "children: []". The iterator pair
        // copies the command pointers into a vector of Element pointers, the type that
        // variablesArgument takes.
        const auto commands = menu->children()->elementsFor<UIKeyCommandElement>();
        arguments.push_back(variablesArgument("children", {commands.begin(), commands.end()}));
    }
    return creationCall(*this, arguments);
}

AvailabilityPtr UIKitMenuInitializer::availability() const
{
    return std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::iOS_15_0});
}

}  // namespace ondrix
