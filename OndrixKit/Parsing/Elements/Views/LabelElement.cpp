/*
 * Turns a label node and its children into properties and child elements, then prepares their
 * encoding. Attributes and keyed nodes go through tables that may rename them, with a fallback for
 * whatever the tables miss. Child nodes become variations or the attributed text, which the label
 * keeps so that its encoder can reach it later. Processing finally marks values that are a label's
 * defaults, and this has to happen before encoding.
 */
#include "OndrixKit/Parsing/Elements/Views/LabelElement.h"

#include "OndrixKit/Parsing/Elements/ATS/AttributedStringElement.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/FontDescriptionProperty.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/TextEnumerationProperties.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/TextStringProperty.h"
#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

// The third value marks the default row: "alignBaselines" carries it, "none" does not.
constexpr std::array baselineAdjustments = {Row{"alignBaselines", "alignBaselines", true}, Row{"none", "none"}};
constexpr EnumerationProperty::Table baselineAdjustmentTable{
    baselineAdjustments, "OndrixKit/Parsing/Elements/Views/LabelElement", 20};


// The text goes through the one escaping of string literals, quotation marks and backslashes included.
constexpr AttributeRow labelRows[] = {
    {"lineBreakMode", attributeOf<LineBreakModeProperty>},
    {"text", attributeOf<StringProperty>},
    {"minimumFontSize", attributeOf<FloatProperty>, {}, {.setsDeprecated = true}},
    {"minimumScaleFactor", attributeOf<FloatProperty>},
    {"preferredMaxLayoutWidth", attributeOf<FloatProperty>},
    {"numberOfLines", attributeOf<IntProperty>},
    {"adjustsFontForContentSizeCategory", attributeOf<BoolProperty>},
    {"adjustsLetterSpacingToFitWidth", attributeOf<BoolProperty>, "allowsDefaultTighteningForTruncation"},
    {"highlighted", attributeOf<BoolProperty>, "isHighlighted"},
    {"enabled", attributeOf<BoolProperty>, "isEnabled"},
    {"enablesMarqueeWhenAncestorFocused", attributeOf<BoolProperty>},
    {"baselineAdjustment", attributeOf<LabelElement::BaselineAdjustmentProperty>},
    {"adjustsFontSizeToFit", attributeOf<BoolProperty>, "adjustsFontSizeToFitWidth", {}, nullptr, 0.0},
    {"textAlignment", attributeOf<TextAlignmentProperty>},
    {"usesAttributedText", attributeOf<BoolProperty>, {}, {.clearsEncodable = true}},
};

// Rows are matched by tag and key together, so the four kinds of child can share one table. The
// last column renames the property: a "color" keyed "highlightedColor" sets
// "highlightedTextColor", while "shadowColor" has no such column and keeps its key.
constexpr KeyedRow labelKeyedRows[] = {
    {"string", "text", keyedOf<TextStringProperty>},
    {"color", "highlightedColor", keyedOf<ColorProperty>, "highlightedTextColor"},
    {"color", "shadowColor", keyedOf<ColorProperty>},
    {"color", "textColor", keyedOf<ColorProperty>},
    {"size", "shadowOffset", keyedOf<SizeProperty>},
    {"fontDescription", "fontDescription", keyedOf<FontDescriptionProperty>, "font"},
};

// Narrower than the label's own table: "shadowOffset" and the "text" string have no row here, so
// in a variation they go to the view variation's handling. The renames must agree with the label's
// table, since both address the same properties.
constexpr KeyedRow variationKeyedRows[] = {
    {"fontDescription", "fontDescription", keyedOf<FontDescriptionProperty>, "font"},
    {"color", "highlightedColor", keyedOf<ColorProperty>, "highlightedTextColor"},
    {"color", "textColor", keyedOf<ColorProperty>},
    {"color", "shadowColor", keyedOf<ColorProperty>},
};

}  // namespace

LabelElement::BaselineAdjustmentProperty::BaselineAdjustmentProperty(const Element& element, std::string value,
                                                                     const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(baselineAdjustmentTable);
}

std::shared_ptr<Property> LabelElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    auto property = propertyFromTable(labelRows, *this, attribute, value);
    if (!property)
        return UKViewElement::propertyForAttribute(attribute, value);
    // The cast gives null for every property but the line break mode, so only that one is
    // examined. Tail truncation is marked as the default here, after the property exists, because
    // the mark depends on its value and not on its row.
    if (const auto* lineBreak = modelCast<const LineBreakModeProperty>(property.get()); lineBreak && lineBreak->isTailTruncation())
        setTrait(*property, PropertyTraits::isDefaultProperty, true);
    return property;
}

std::shared_ptr<Property> LabelElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(labelKeyedRows, *this, node, key))
        return property;
    // Unlike attributes, an unmatched keyed node does not go to the view base's override but
    // straight to the general keyed property maker, with this label as the owner.
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> LabelElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    if (tag == "variation")
        return makeElement<LabelVariationElement>(node, context());
    if (tag == "attributedString") {
        // An "attributedString" node that is not the label's "attributedText" is handed to leftOut
        // and never stored, so the encoder will not give it the label's variable.
        if (!AttributedStringElement::isTextOf(node, "attributedText"))
            return AttributedStringElement::leftOut(*this, node);
        attributedString_ = makeElement<AttributedStringElement>(node, context());
        return attributedString_;
    }
    return UKViewElement::elementForNode(node);
}

void LabelElement::didProcess()
{
    UKViewElement::didProcess();
    // The flag is null when the view has no such property, hence the test before reading it. A
    // value of NO gets the default mark; YES stays unmarked because it departs from a label's
    // default. Running after the base pass keeps that pass from undoing the mark.
    if (const auto& flag = userInteractionEnabled(); flag && !flag->boolValue())
        setTrait(*flag, PropertyTraits::isDefaultProperty, true);
}

std::shared_ptr<ElementEncoderType> LabelElement::makeElementEncoder(GeneratorContext& context)
{
    // shared_from_this needs the label to be owned by a shared_ptr already; the cast restores the
    // label type that the encoder's constructor takes.
    return std::make_shared<LabelElementEncoder>(std::static_pointer_cast<LabelElement>(shared_from_this()), context);
}

LabelElementEncoder::LabelElementEncoder(std::shared_ptr<LabelElement> element, GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

void LabelElementEncoder::encode()
{
    const auto label = elementAs<LabelElement>();
    // The variable is handed over before the base encoding starts, so that the attributed text
    // already refers to the label when code is produced. A label without attributed text goes
    // straight to the base.
    if (const auto& attributed = label->attributedString())
        attributed->setVariable(label->variable());
    ViewElementEncoder::encode();
}

std::shared_ptr<Property> LabelVariationElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // The label's rows come before the view variation's, so a font or colour keyed here takes its
    // label name.
    if (auto property = propertyFromTable(variationKeyedRows, *this, node, key))
        return property;
    return ViewVariationElement::propertyForKeyedNode(node, key);
}

}  // namespace ondrix
