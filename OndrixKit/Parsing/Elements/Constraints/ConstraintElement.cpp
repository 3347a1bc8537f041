/*
 * Turns the attributes and child tags of one constraint tag into typed fields and picks the form
 * of code the constraint takes. propertyForAttribute stores each known attribute as a property
 * object. didProcess then reads those properties and derives the enum values, the rewritten
 * multiplier and the relation. Its last step calls resolveKind, which sees only these derived
 * fields, so a field set later does not change the stored kind. anchorCode stands apart from this
 * state: it is static and turns an attribute into its layout-anchor expression.
 */
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintElement.h"

#include "OndrixKit/Parsing/Elements/Constraints/ConstraintVariationElement.h"

#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Encoding/RawValueTable.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include "vynFoundationExtensions/StringExtensions.h"

#include <array>

namespace ondrix {

namespace {

// The file its errors name; kept from where it was first written so that messages stay the same.
constexpr const char* constraintFile = "OndrixKit/Parsing/Properties/Complex/ConstraintElement";

// The names follow the declaration order of the enum's cases, so a case added or moved there needs
// the same change here.
constexpr RawValueTable<ConstraintElementAttribute, 20> attributeNames{{
    "left",           "right",          "leading",    "trailing",       "top",
    "bottom",         "width",          "height",     "centerX",        "centerY",
    "lastBaseline",   "firstBaseline",  "leftMargin", "rightMargin",    "leadingMargin",
    "trailingMargin", "topMargin",      "bottomMargin", "centerXWithinMargins", "centerYWithinMargins",
}};

// Same order as the relation enum: lessThanOrEqual, equal, greaterThanOrEqual.
constexpr RawValueTable<ConstraintElementRelation, 3> relationNames{{"lessThanOrEqual", "equal", "greaterThanOrEqual"}};

// The anchors of the first twelve attributes, in case order.
constexpr std::array<std::string_view, 12> anchorNames{
    "leftAnchor",  "rightAnchor",  "leadingAnchor", "trailingAnchor",     "topAnchor",         "bottomAnchor",
    "widthAnchor", "heightAnchor", "centerXAnchor", "centerYAnchor", "lastBaselineAnchor", "firstBaselineAnchor"};

// A ratio a:b, a/b or a / b as the division a / b; "1:1" is one. Only a whole "1:1" is one: as part of a
// longer ratio ("21:15", "1:10") it is a part of its numbers.
std::string rewrittenMultiplier(const std::string& text)
{
    // This compares the whole text, so "1/1" is not shortened and goes through the loop to become
    // "1 / 1".
    if (text == "1:1")
        return "1";
    // Text without a separator, such as "0.5", is returned untouched, surrounding spaces included.
    if (text.find_first_of(":/") == std::string::npos)
        return text;
    std::string rewritten;
    // Each pass copies one number and, if a separator follows, appends " / ". For "16:9" the first
    // pass finds the colon at 2, copies "16" and moves start to 3; the second finds no separator,
    // copies "9" and returns "16 / 9".
    std::size_t start = 0;
    while (true) {
        const auto end = text.find_first_of(":/", start);
        auto part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const auto first = part.find_first_not_of(' ');
        // Spaces around a number are cut, so "16 / 9" is not given double spaces. A part that is
        // empty or all spaces adds nothing; the check is needed because there is no first
        // character to cut from.
        rewritten += first == std::string::npos ? std::string() : part.substr(first, part.find_last_not_of(' ') - first + 1);
        if (end == std::string::npos)
            return rewritten;
        rewritten += " / ";
        // After a trailing separator start equals the text's length, which substr accepts and
        // answers with an empty part.
        start = end + 1;
    }
}

// The plain attribute a margin attribute is measured on.
ConstraintElementAttribute baseOfMargin(ConstraintElementAttribute attribute)
{
    using A = ConstraintElementAttribute;
    // Plain attributes fall to the default and come back unchanged, which is how anchorCode tells
    // them from margin attributes.
    switch (attribute) {
    case A::leftMargin: return A::left;
    case A::rightMargin: return A::right;
    case A::leadingMargin: return A::leading;
    case A::trailingMargin: return A::trailing;
    case A::topMargin: return A::top;
    case A::bottomMargin: return A::bottom;
    case A::centerXWithinMargins: return A::centerX;
    case A::centerYWithinMargins: return A::centerY;
    default: return attribute;
    }
}

}  // namespace

std::string_view rawValue(ConstraintElementAttribute attribute)
{
    return attributeNames.rawValue(attribute);
}

// The older-style text "baseline" is not in the table; attributeFrom handles it before asking
// here.
std::optional<ConstraintElementAttribute> constraintElementAttributeFromRawValue(std::string_view rawValue)
{
    return attributeNames.fromRawValue(rawValue);
}

// resolveKind relies on this: only width and height can take the anchor forms with a bare constant
// or with a multiplier.
bool isDimension(ConstraintElementAttribute attribute)
{
    return attribute == ConstraintElementAttribute::width || attribute == ConstraintElementAttribute::height;
}

std::string_view rawValue(ConstraintElementRelation relation)
{
    return relationNames.rawValue(relation);
}

std::optional<ConstraintElementRelation> constraintElementRelationFromRawValue(std::string_view rawValue)
{
    return relationNames.fromRawValue(rawValue);
}

ConstraintElementAttribute ConstraintElementKind::firstAttribute() const
{
    // The lambda is compiled for each case of the variant, so a new case must also have a
    // firstAttribute field.
    return std::visit([](const auto& payload) { return payload.firstAttribute; }, payload_);
}

// Builds the property for one attribute and, for the names this class knows, keeps the same shared
// object in a field that didProcess and the encoder read later. Names it does not know go to the
// base class.
std::shared_ptr<Property> ConstraintElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    const std::string& name = attribute.attributeName();
    // Pairs each text attribute with the address of its field, so that one loop can fill whichever
    // field matches.
    const std::array<std::pair<std::string_view, std::shared_ptr<StringProperty>*>, 7> texts{{
        {"firstAttribute", &firstAttributeProperty_},
        {"secondAttribute", &secondAttributeProperty_},
        {"secondItem", &secondItem_},
        {"firstItem", &firstItem_},
        {"multiplier", &multiplierProperty_},
        {"relation", &relationProperty_},
        {"identifier", &identifier_},
    }};
    for (const auto& [textName, field] : texts) {
        if (name == textName) {
            *field = std::make_shared<StringProperty>(*this, value, attribute);
            return *field;
        }
    }
    if (name == "constant" || name == "priority") {
        // A reference, so the assignment below changes the member itself and not a copy.
        auto& field = name == "constant" ? constant_ : priority_;
        field = std::make_shared<FloatProperty>(*this, value, attribute);
        return field;
    }
    // Returned to the caller but kept in no field, so nothing here reads it again.
    if (name == "symbolic")
        return std::make_shared<NonEncodableAttributeProperty>(*this, value, attribute);
    if (name == "placeholder") {
        placeholder_ = std::make_shared<BoolProperty>(*this, value, attribute);
        return placeholder_;
    }
    return ObjectElement::propertyForAttribute(attribute, value);
}

// Only a variation gets an element of its own kind; runtime attributes become a
// NonProcessibleElement, and other tags are left to the base class.
std::shared_ptr<Element> ConstraintElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    if (tag == "variation")
        return makeElement<ConstraintVariationElement>(node, context());
    if (tag == "userDefinedRuntimeAttributes")
        return makeElement<NonProcessibleElement>(node, context());
    return ObjectElement::elementForNode(node);
}

// Derives the typed fields from the stored properties. A missing id or first attribute is recorded
// as an error without stopping, so the remaining fields are still filled.
void ConstraintElement::didProcess()
{
    ObjectElement::didProcess();
    if (!id())
        addProcessingError(OndrixError::Kind::MissedKey{"ConstraintElement", "id"}, constraintFile, 40);
    if (firstAttributeProperty_)
        firstAttribute_ = attributeFrom(firstAttributeProperty_->value(), firstAttributeProperty_->name());
    else
        addProcessingError(OndrixError::Kind::MissedKey{"ConstraintElement", "firstAttribute"}, constraintFile, 46);
    if (multiplierProperty_)
        multiplier_ = rewrittenMultiplier(multiplierProperty_->value());
    // Without the attribute relation_ stays empty, and the encoder then writes equal. A text other
    // than the two inequalities gives equal too, with no error recorded.
    if (relationProperty_) {
        const auto& text = relationProperty_->value();
        if (text == "greaterThanOrEqual")
            relation_ = ConstraintElementRelation::greaterThanOrEqual;
        else if (text == "lessThanOrEqual")
            relation_ = ConstraintElementRelation::lessThanOrEqual;
        else
            relation_ = ConstraintElementRelation::equal;
    }
    if (secondAttributeProperty_)
        secondAttribute_ = attributeFrom(secondAttributeProperty_->value(), secondAttributeProperty_->name());
    // Must stay last, because resolveKind reads firstAttribute_, secondAttribute_ and multiplier_
    // as set above.
    kind_ = resolveKind();
}

std::optional<ConstraintElementAttribute> ConstraintElement::attributeFrom(const std::string& text,
                                                                            const std::string& name)
{
    if (text == "baseline")
        return ConstraintElementAttribute::lastBaseline;
    if (auto attribute = constraintElementAttributeFromRawValue(text))
        return attribute;
    // The error carries the attribute's name and the rejected text; the empty result leaves the
    // caller's field unset.
    addProcessingError(OndrixError::Kind::UnexpectedValue{name, text}, constraintFile, 203);
    return std::nullopt;
}

// Tests run from the most specific claim down: custom class, then no second side, then a full
// second side, and Generic for what is left. Without a first attribute there is no kind.
std::optional<ConstraintElementKind> ConstraintElement::resolveKind() const
{
    if (!firstAttribute_)
        return std::nullopt;
    const auto first = *firstAttribute_;
    // A custom class wins over the anchor forms, since those cannot name the class to create.
    if (auto className = customClassName())
        return ConstraintElementKind::CustomType{*className, first};
    // A lone width with constant 44 becomes SimpleDimension. A lone leading becomes Generic, as
    // position anchors have no form that takes only a constant.
    if (!secondItem_ && !secondAttribute_ && !multiplier_) {
        if (isDimension(first)) {
            // Stays empty when the attribute is missing; the encoder writes "0" for it.
            std::optional<std::string> constant;
            if (constant_)
                constant = constant_->value();
            return ConstraintElementKind::SimpleDimension{first, constant};
        }
        return ConstraintElementKind::Generic{first};
    }
    if (secondAttribute_ && secondItem_) {
        // Width and height come here as well when they have no multiplier: a width equal to
        // another item's height is Anchored.
        if (!multiplier_)
            return ConstraintElementKind::Anchored{first, *secondAttribute_, secondItem_->value()};
        // Width against height with "16 / 9" is Dimension, while centerX with a multiplier falls
        // through to Generic, because only dimension anchors accept one. A multiplier of "1" still
        // counts as given.
        if (isDimension(first))
            return ConstraintElementKind::Dimension{first, *secondAttribute_, secondItem_->value(), *multiplier_};
    }
    // Also reached when only one of second item and second attribute is present, or a multiplier
    // stands without them.
    return ConstraintElementKind::Generic{first};
}

// A margin attribute becomes the plain anchor of the margins guide: leadingMargin gives
// layoutMarginsGuide.leadingAnchor. The recursion goes one step deep, since the base is a plain
// attribute.
SourceCode ConstraintElement::anchorCode(ConstraintElementAttribute attribute)
{
    const auto base = baseOfMargin(attribute);
    if (base != attribute)
        return SourceCode::propertyName("layoutMarginsGuide") + SourceCode::dot() + anchorCode(base);
    // Only the twelve plain attributes get this far, so the index stays within anchorNames; at()
    // would throw for one beyond it.
    return SourceCode::propertyName(std::string(anchorNames.at(std::size_t(attribute))));
}

}  // namespace ondrix
