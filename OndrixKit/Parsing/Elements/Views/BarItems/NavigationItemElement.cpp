/*
 * Reads a navigation item and writes the assignments that attach its left and right bar button
 * items. Attributes and known children come from tables, with general makers behind them. When
 * processing ends, didProcess() finds the two buttons by their keys and stores them. The encoder
 * later turns the stored buttons into statements, so it depends on didProcess() having run.
 */
#include "OndrixKit/Parsing/Elements/Views/BarItems/NavigationItemElement.h"

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/BarButtonItemElement.h"
#include "OndrixKit/Parsing/Properties/Base/NilElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

// Each row pairs the document's text with the member it becomes; here the two are the same word.
constexpr std::array largeTitleDisplayModes = {Row{"always", "always"}, Row{"never", "never"}};

// The text is mapped in the constructor, so the property already has its enumeration case when the
// table returns it.
class LargeTitleDisplayModeProperty : public EnumerationProperty {
public:
    LargeTitleDisplayModeProperty(const Element& element, std::string value, const AttributeType& attribute)
        : EnumerationProperty(element, std::move(value), attribute)
    {
        mapValue({largeTitleDisplayModes, "OndrixKit/Parsing/Elements/Views/BarItems/NavigationItemElement", 30});
    }
};

// "leftBarButtonItems" and "rightBarButtonItems": their items are made, not installed.
class BarButtonItemsElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override
    {
        return barButtonItemListChild(node, context());
    }
};

// "key" is read so that it does not reach the base class as an unknown name, and its cleared trait
// keeps it out of the generated code.
constexpr AttributeRow itemRows[] = {
    {"title", attributeOf<StringProperty>},
    {"prompt", attributeOf<StringProperty>},
    {"leftItemsSupplementBackButton", attributeOf<BoolProperty>},
    {"largeTitleDisplayMode", attributeOf<LargeTitleDisplayModeProperty>},
    {"key", attributeOf<AttributeProperty>, {}, {.clearsEncodable = true}},
};

// A button directly under the item is made as a BarButtonItemElement, the type didProcess()
// searches for; the two list tags get a container that makes its own children.
constexpr ChildRow itemChildren[] = {
    {"nil", makeElementOf<NilElement>},
    {"leftBarButtonItems", makeElementOf<BarButtonItemsElement>},
    {"rightBarButtonItems", makeElementOf<BarButtonItemsElement>},
    {"barButtonItem", makeElementOf<BarButtonItemElement>},
};

// Items without a key are skipped. If two items have the same key the earlier one is returned, and
// null means that none matched.
std::shared_ptr<BarButtonItemElement> firstKeyed(const std::vector<std::shared_ptr<BarButtonItemElement>>& items,
                                                 std::string_view key)
{
    for (const auto& item : items) {
        if (item->key() && item->key()->value() == key)
            return item;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<Property> NavigationItemElement::propertyForAttribute(const AttributeType& attribute,
                                                                      const std::string& value)
{
    if (auto property = propertyFromTable(itemRows, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> NavigationItemElement::elementForNode(const NodeRef& node)
{
    // The order runs from specific to general: the table above, then the maker that goes by tag
    // alone, then the base class. A tag in the table therefore gets the type chosen here even if
    // the general maker knows it too.
    if (auto child = elementFromTable(itemChildren, node, context()))
        return child;
    if (auto made = makeElement(node, context()))
        return made;
    return ObjectElement::elementForNode(node);
}

void NavigationItemElement::didProcess()
{
    ObjectElement::didProcess();
    // The buttons are told apart by key and not by position, so one keyed "rightBarButtonItem" is
    // the right button even when it comes first. Either field is null if its key is absent.
    const auto items = elementsFor<BarButtonItemElement>();
    leftBarButtonItem_ = firstKeyed(items, "leftBarButtonItem");
    rightBarButtonItem_ = firstKeyed(items, "rightBarButtonItem");
}

std::shared_ptr<ElementEncoderType> NavigationItemElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<NavigationItemElementEncoder>(
        std::static_pointer_cast<NavigationItemElement>(shared_from_this()), context);
}

NavigationItemElementEncoder::NavigationItemElementEncoder(std::shared_ptr<NavigationItemElement> element,
                                                           GeneratorContext& context)
    : ObjectElementEncoder(std::move(element), context)
{
}

std::vector<CodeUnitPtr> NavigationItemElementEncoder::extraStatements()
{
    const auto item = elementAs<NavigationItemElement>();
    std::vector<CodeUnitPtr> assignments;
    // A missing button adds no statement, so an item with neither button gives an empty list.
    const auto assign = [&](const std::shared_ptr<BarButtonItemElement>& barItem, const char* member) {
        if (!barItem)
            return;
        // A left button whose variable is addButton gives "leftBarButtonItem = addButton". The
        // unit carries the button's node ID, not that of the navigation item.
        const auto code = SourceCode::expand("[*] = [*]", {SourceCode::propertyName(member),
                                                           SourceCode::variableName(barItem->variable().text())});
        assignments.push_back(std::make_shared<CodeUnit>(SourceIdentity::make(barItem->nodeID(), std::nullopt, code)));
    };
    // The left assignment is added before the right one, whatever the order of the buttons in the
    // document.
    assign(item->leftBarButtonItem(), "leftBarButtonItem");
    assign(item->rightBarButtonItem(), "rightBarButtonItem");
    return assignments;
}

}  // namespace ondrix
