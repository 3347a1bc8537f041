/*
 * Maps a toolbar node to properties and child elements, then writes the statement that installs
 * its bar button items. Tables are tried before the shared view handling, and the toolbar and its
 * variation use the same bar tint row. During encoding the items are gathered from the "items"
 * children, named after the toolbar, and listed in a single assignment once the view itself is
 * encoded. The names must be set first, because both the view encoding and the final list depend
 * on them.
 */
#include "OndrixKit/Parsing/Elements/Views/BarItems/ToolBarElement.h"

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/BarButtonItemElement.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

namespace {

// An "items" child: bar button items, each encoded as an object.
class ToolbarItemsElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override
    {
        return barButtonItemListChild(node, context());
    }
};

// "toolbarAppearance": read, never written.
class ToolbarAppearanceElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    // "key" is accepted as a property that is not encoded, and every other attribute gives null,
    // so nothing under this element turns into an assignment.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override
    {
        if (attribute.attributeName() == "key")
            return std::make_shared<NonEncodableAttributeProperty>(*this, value, attribute);
        return nullptr;
    }
};

constexpr AttributeRow toolbarRows[] = {
    {"translucent", attributeOf<BoolProperty>, "isTranslucent"},
    {"barStyle", attributeOf<BarStyleProperty>},
};

constexpr KeyedRow barTintRows[] = {
    {"color", "barTintColor", keyedOf<ColorProperty>},
};

// "variation" is listed here so that it becomes the toolbar's own variation type, which knows
// "barTintColor", before the base class gets a chance to claim the tag.
constexpr ChildRow toolbarChildren[] = {
    {"items", makeElementOf<ToolbarItemsElement>},
    {"toolbarAppearance", makeElementOf<ToolbarAppearanceElement>},
    {"variation", makeElementOf<ToolBarElement::ToolbarVariationElement>},
};

}  // namespace

// Flattens the lists in order: two "items" children holding A, B and C give A, B, C. The encoder
// numbers the items by their position in this result, so the order here also fixes their names.
std::vector<std::shared_ptr<BarButtonItemElement>> ToolBarElement::items() const
{
    std::vector<std::shared_ptr<BarButtonItemElement>> items;
    for (const auto& list : elementsFor<ToolbarItemsElement>()) {
        for (auto& item : list->elementsFor<BarButtonItemElement>())
            items.push_back(std::move(item));
    }
    return items;
}

std::string ToolBarElement::systemClassName() const
{
    const auto runtime = context()->runtime();
    // Outside iOS and tvOS there is no UIToolbar, so the element reports its current super class
    // instead.
    return runtime == TargetRuntime::iOS || runtime == TargetRuntime::tvOS ? "UIToolbar" : superClass();
}

std::shared_ptr<Property> ToolBarElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(toolbarRows, *this, attribute, value))
        return property;
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> ToolBarElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(barTintRows, *this, node, key))
        return property;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Property> ToolBarElement::ToolbarVariationElement::propertyForKeyedNode(const NodeRef& node,
                                                                                        const std::string& key)
{
    if (auto property = propertyFromTable(barTintRows, *this, node, key))
        return property;
    // The variation stops at the tint colour helper, whereas the toolbar goes on to the general
    // keyed maker.
    return tintColorProperty(node, key, *this);
}

std::shared_ptr<Element> ToolBarElement::elementForNode(const NodeRef& node)
{
    // A null result means the tag is not in the table, and the base class then handles ordinary
    // view children.
    if (auto child = elementFromTable(toolbarChildren, node, context()))
        return child;
    return UKViewElement::elementForNode(node);
}

std::shared_ptr<ElementEncoderType> ToolBarElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<ToolBarElementEncoder>(std::static_pointer_cast<ToolBarElement>(shared_from_this()),
                                                   context);
}

ToolBarElementEncoder::ToolBarElementEncoder(std::shared_ptr<ToolBarElement> element, GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

// Works in three steps whose order matters: name the items, encode the toolbar as a view, then add
// the statement that assigns the items.
void ToolBarElementEncoder::encode()
{
    const auto toolbar = elementAs<ToolBarElement>();
    const auto items = toolbar->items();
    // The stem comes from the toolbar's variable, so the items of two toolbars with different
    // variables get different stems.
    const std::string stem = toolbar->variable().text() + "Item";
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string name = stem;
        // A single item keeps the bare stem. With variable "toolbar", one item is "toolbarItem",
        // three are "toolbarItem1" to "toolbarItem3", and twelve run from "toolbarItem01" to
        // "toolbarItem12". The zero keeps such names in order when sorted as text; at most one is
        // added.
        if (items.size() > 1) {
            const auto number = std::to_string(i + 1);
            name += (items.size() >= 10 && i + 1 < 10 ? "0" : "") + number;
        }
        items[i]->setVariable(Variable::value(std::move(name)));
    }

    ViewElementEncoder::encode();
    // The view is encoded either way; without items the method ends here and no empty "items = []"
    // is written.
    if (items.empty())
        return;

    std::vector<SourceCode> names;
    // Reads the names back from the variables set above, so the list refers to the items by the
    // names they were given and in the same order.
    for (const auto& item : items)
        names.push_back(SourceCode::variableName(item->variable().text()));
    // The outer brackets are literal and form the Swift array, while the inner "[*]" is the place
    // for the joined names: two items give "[toolbarItem1, toolbarItem2]".
    const auto list = SourceCode::expand("[[*]]", {joined(names, SourceCode::comma() + SourceCode::space())});
    auto code = SourceCode::expand("[*] = [*]", {SourceCode::propertyName("items"), list});
    // A root toolbar sets its own property, so the line starts at "items". Otherwise the variable
    // is put in front, as in "toolbar.items = [toolbarItem1, toolbarItem2]".
    if (!toolbar->traits().contains(ElementTraits::isRoot))
        code = SourceCode::expand("[*].", {SourceCode::propertyName(toolbar->variable().text())}) + code;
    // Added as a top statement of the set-up. The identity holds the toolbar's node and no
    // property name, since the line does not come from one parsed property.
    context().addTopStatements({std::make_shared<CodeUnit>(SourceIdentity::make(toolbar->nodeID(), std::nullopt, code))});
}

}  // namespace ondrix
