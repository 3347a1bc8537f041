/*
 * Generates the statements for a menu and its items. Names come first, because both the items' own
 * code and the final addItem calls refer to the items by variable. The base encoder then does its
 * work, and the addItem statements follow as one group in document order.
 */
#include "OndrixKit/Parsing/Elements/Menu/AppKit/AppKitMenuElementEncoder.h"

#include "OndrixKit/Parsing/Elements/Menu/AppKit/AppKitMenuElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/MenuItemElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/MenuItemsElement.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"

#include "vynFoundationExtensions/ArrayExtensions.h"

namespace ondrix {

namespace {

// 1 to 9 with a leading zero; 10 and more as they are.
std::string position(std::size_t index)
{
    // 7 gives "07" and 12 stays "12", so names sort in item order up to 99 items.
    auto text = std::to_string(index);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

AppKitMenuElementEncoder::AppKitMenuElementEncoder(std::shared_ptr<AppKitMenuElement> element,
                                                   GeneratorContext& context)
    : ObjectElementEncoder(std::move(element), context)
{
}

void AppKitMenuElementEncoder::nameItems() const
{
    const auto menu = elementAs<AppKitMenuElement>();
    const auto& menuName = menu->variable().text();
    if (menuName.empty() || !menu->items())
        return;
    const auto items = menu->items()->items();
    // A single item needs no number, and without a stem it is simply the menu's name followed by
    // "Item".
    if (items.size() == 1) {
        items.front()->setVariable(Variable::value(menuName + "Item" + items.front()->variableNameStem().value_or("")));
        return;
    }
    // Items without a stem count as repeats of each other, so that they never share a name.
    std::vector<std::string> stems;
    for (const auto& item : items)
        stems.push_back(item->variableNameStem().value_or(""));
    // One repeated stem numbers the whole menu, distinct items included. Under "menuFile", the
    // stems Open and Close give "menuFileItemOpen" and "menuFileItemClose"; Open, Open and Close
    // give "menuFileItem01Open", "menuFileItem02Open" and "menuFileItem03Close".
    const bool stemsRepeat = qo::hasDuplicates(stems);
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto numbering = stemsRepeat ? position(index + 1) : std::string();
        items[index]->setVariable(Variable::value(menuName + "Item" + numbering + stems[index]));
    }
}

void AppKitMenuElementEncoder::encode()
{
    // Has to precede the base encoding, or code would be written with the items' earlier names.
    nameItems();
    ObjectElementEncoder::encode();

    const auto menu = elementAs<AppKitMenuElement>();
    std::vector<CodeUnitPtr> additions;
    if (menu->items()) {
        const auto receiver = menu->variableExpression();
        for (const auto& item : menu->items()->items()) {
            const auto statement =
                SourceCode::expand("[*]([*])", {SourceCode::methodName("addItem"), item->variable().code()});
            // Each statement carries the item's node ID as its identity, tying the addItem call to
            // the item and not to the menu.
            additions.push_back(std::make_shared<CodeUnit>(SourceIdentity::make(item->nodeID(), receiver + statement)));
        }
    }
    context().addStatements(std::move(additions));
}

std::vector<std::shared_ptr<ConstructorType>> AppKitMenuElementEncoder::constructors()
{
    // A menu that isn't the root is a variable in another class, so it contributes no constructors
    // there.
    if (!element()->traits().contains(ElementTraits::isRoot))
        return {};
    return element()->makeConstructors(context().settings());
}

}  // namespace ondrix
