/*
 * Gathers a collection view's layout and background colours during parsing and writes them in a
 * different shape. The two keyed colours are held back from encoding on their own, and didProcess
 * joins those present into one list property. The layout is stored when its node is read, and
 * additionalCodeUnits later assigns it through its variable. Attributes and nodes not handled here
 * go on to the shared or base handling.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/AKCollectionViewElement.h"

#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewLayoutElement.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

namespace {

constexpr AttributeRow attributes[] = {
    {"selectable", attributeOf<BoolProperty>, "isSelectable"},
    {"allowsEmptySelection", attributeOf<BoolProperty>},
    {"allowsMultipleSelection", attributeOf<BoolProperty>},
};

}  // namespace

BackgroundColorsProperty::BackgroundColorsProperty(const Element& element,
                                                   std::vector<std::shared_ptr<ColorProperty>> colors)
    : EncodableProperty(element.node(), element.context()), colors_(std::move(colors))
{
    // The name is set by hand, since the list is built from two child nodes and not from one named
    // attribute.
    setExpression(Expression::property("backgroundColors"));
}

SourceCode BackgroundColorsProperty::value(const EncodingContext& context)
{
    // Two colours a and b give [a, b]; a single one gives [a], as the comma is written only before
    // the second and later items.
    auto code = SourceCode::leftSquareBracket();
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        if (i > 0)
            code += SourceCode::comma() + SourceCode::space();
        code += colors_[i]->value(context);
    }
    return code + SourceCode::rightSquareBracket();
}

std::shared_ptr<Property> AKCollectionViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                        const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> AKCollectionViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (node->tag().name() == "color") {
        std::shared_ptr<ColorProperty>* slot = nullptr;
        if (key == "primaryBackgroundColor")
            slot = &primaryBackgroundColor_;
        else if (key == "secondaryBackgroundColor")
            slot = &secondaryBackgroundColor_;
        // A color node with any other key leaves slot null and is handled as an ordinary keyed
        // property below.
        if (slot) {
            *slot = makeProperty<ColorProperty>(*this, node, key);
            // Without this the colour would be encoded by itself as well as in the list. The list
            // still asks it for its value.
            clearTrait(**slot, PropertyTraits::isEncodableProperty);
            return *slot;
        }
    }
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> AKCollectionViewElement::elementForNode(const NodeRef& node)
{
    // Layouts are tried before the base class, so that a layout node is also remembered in
    // layout_.
    if (auto layout = makeCollectionViewLayout(node, context())) {
        layout_ = layout;
        return layout;
    }
    return AKViewElement::elementForNode(node);
}

void AKCollectionViewElement::didProcess()
{
    AKViewElement::didProcess();
    if (layout_)
        keepLayoutUnregistered(*layout_);
    std::vector<std::shared_ptr<ColorProperty>> colors;
    // The order here is the order in the written list. A missing colour is skipped, so a secondary
    // colour alone becomes the first and only item.
    for (const auto& color : {primaryBackgroundColor_, secondaryBackgroundColor_}) {
        if (color)
            colors.push_back(color);
    }
    // With no colours no property is added; an empty list would be written as [] and clear the
    // view's colours.
    if (!colors.empty())
        properties().push_back(std::make_shared<BackgroundColorsProperty>(*this, std::move(colors)));
}

std::vector<CodeUnitPtr> AKCollectionViewElement::additionalCodeUnits()
{
    if (!layout_)
        return {};
    // The layout's variable is read at this point, so it must have its final name before the units
    // are requested.
    auto code = SourceCode::expand("[*] = [*]", {SourceCode::propertyName("collectionViewLayout"),
                                                 layout_->variable().code()});
    return {std::make_shared<CodeUnit>(SourceIdentity::make(layout_->nodeID(), std::move(code)))};
}

std::shared_ptr<ElementEncoderType> AKCollectionViewElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<AKCollectionViewElementEncoder>(
        std::static_pointer_cast<AKCollectionViewElement>(shared_from_this()), context);
}

}  // namespace ondrix
