/*
 * Maps a box node to NSBox properties and treats its content view as an object the box already
 * owns. After parsing, didProcess() strips from the content view whatever would declare it or give
 * it a frame. At encoding time the content view's variable becomes an access path through the box,
 * so code for the views inside it can still refer to it. Both steps find it through contentView(),
 * and they need each other: without the path, an undeclared view would have no usable name.
 */
#include "OndrixKit/Parsing/Elements/Views/BoxViewElement.h"

#include "OndrixKit/Parsing/Elements/ATS/Properties/FontProperty.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/View/Properties/AutoresizingMaskProperty.h"
#include "OndrixKit/Parsing/Elements/Views/ElementTraitEditing.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>
#include <string_view>

namespace ondrix {

namespace {

// Shared by the three enumeration tables below so that they name the same source.
constexpr std::string_view boxFile = "OndrixKit/Parsing/Elements/Views/BoxViewElement";

using Row = EnumerationProperty::Row;

// Here the two columns differ: the document says "line" and the code needs the AppKit case
// "lineBorder". The document's word comes first in each row.
constexpr std::array borderTypes = {Row{"line", "lineBorder"}, Row{"bezel", "bezelBorder"}, Row{"none", "noBorder"},
                                    Row{"groove", "grooveBorder"}};
constexpr std::array boxTypes = {Row{"custom", "custom"}, Row{"separator", "separator"},
                                 Row{"secondary", "secondary"}, Row{"oldStyle", "oldStyle"}};
constexpr std::array titlePositions = {Row{"noTitle", "noTitle"},         Row{"aboveTop", "aboveTop"},
                                       Row{"belowTop", "belowTop"},       Row{"aboveBottom", "aboveBottom"},
                                       Row{"atBottom", "atBottom"},       Row{"belowBottom", "belowBottom"}};

// "transparent" has a third column because the Swift property is "isTransparent"; rows without one
// keep the attribute's name.
constexpr AttributeRow attributes[] = {
    {"borderType", attributeOf<BoxViewElement::BorderTypeProperty>},
    {"boxType", attributeOf<BoxViewElement::BoxTypeProperty>},
    {"title", attributeOf<StringProperty>},
    {"transparent", attributeOf<BoolProperty>, "isTransparent"},
    {"borderWidth", attributeOf<FloatProperty>},
    {"cornerRadius", attributeOf<FloatProperty>},
    {"titlePosition", attributeOf<BoxViewElement::TitlePositionProperty>},
};

// Both the tag and the key must match, so a "color" child is told apart as fill or border colour
// by its key alone.
constexpr KeyedRow keyedChildren[] = {
    {"color", "fillColor", keyedOf<ColorProperty>},
    {"color", "borderColor", keyedOf<ColorProperty>},
    {"font", "titleFont", keyedOf<FontProperty>, "titleFont"},
    {"size", "contentViewMargins", keyedOf<SizeProperty>},
};

}  // namespace

BoxViewElement::BorderTypeProperty::BorderTypeProperty(const Element& element, std::string value,
                                                       const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // The base constructor receives the raw text, so the mapping is done in the body and the
    // finished property already stands for the AppKit case, "bezelBorder" for "bezel".
    mapValue({borderTypes, boxFile, 30});
}

BoxViewElement::BoxTypeProperty::BoxTypeProperty(const Element& element, std::string value,
                                                 const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({boxTypes, boxFile, 32});
}

BoxViewElement::TitlePositionProperty::TitlePositionProperty(const Element& element, std::string value,
                                                             const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({titlePositions, boxFile, 34});
}

std::shared_ptr<Property> BoxViewElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    // Attributes that are not specific to a box, and so have no row above, are left to the AppKit
    // view.
    return AKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> BoxViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(keyedChildren, *this, node, key))
        return property;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> BoxViewElement::elementForNode(const NodeRef& node)
{
    // The type made here matters: contentView() looks for the first AKViewElement child, so a
    // "view" node turned into an unrelated type would not be found as the content view.
    if (node->tag().name() == "view")
        return makeElement<AKViewElement>(node, context());
    return AKViewElement::elementForNode(node);
}

// Runs once the children exist, which is what lets contentView() find one. Changing the traits at
// this stage keeps the later encoding free of special cases for the content view.
void BoxViewElement::didProcess()
{
    AKViewElement::didProcess();
    const auto content = contentView();
    // A box without a content view, which a separator may well be, needs no changes.
    if (!content)
        return;
    // NSBox creates its content view itself, so a declaration in generated code would make a
    // second view that is not the one shown in the box.
    clearTraits(*content, ElementTraits::definesVariable);
    // The frame is an element with element traits, while the mask below is a property with
    // property traits, hence the two different calls. Either may be absent, so each is tested
    // first.
    if (const auto& frame = content->frame())
        clearTraits(*frame, ElementTraits::isEncodableElement);
    if (const auto mask = content->propertyFor<AutoresizingMaskProperty>())
        clearTrait(*mask, PropertyTraits::isEncodableProperty);
}

std::shared_ptr<ElementEncoderType> BoxViewElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<BoxViewElementEncoder>(std::static_pointer_cast<BoxViewElement>(shared_from_this()),
                                                   context);
}

BoxViewElementEncoder::BoxViewElementEncoder(std::shared_ptr<BoxViewElement> element, GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

// The path must be in place before the base class encodes the box, because code written for the
// content view and its children uses that variable.
void BoxViewElementEncoder::encode()
{
    const auto box = elementAs<BoxViewElement>();
    if (const auto content = box->contentView()) {
        // The exclamation mark is needed because "contentView" is an optional in AppKit.
        auto access = SourceCode::variableName("contentView") + SourceCode::exclamationMark();
        // A root box reaches its own property directly as "contentView!". For any other box the
        // variable comes first, so a box named "box" gives "box.contentView!".
        if (!box->traits().contains(ElementTraits::isRoot))
            access = SourceCode::expand("[*].[*]", {box->variable().code(), access});
        // Stored as an expression and not as a plain name, since the text is an access path that
        // could not be declared as a variable.
        content->setVariable(Variable::expression(std::move(access)));
    }
    ViewElementEncoder::encode();
}

}  // namespace ondrix
