/*
 * Reads a button cell's attributes and keyed children into properties, and works out the
 * setButtonType call that its flags ask for. Tables map document words to AppKit cases and mark
 * which properties are written on the control and which are kept without code. While attributes
 * are read, the cell remembers its image and catalog. didProcess then does what needs the finished
 * property list: it marks the remaining control properties, adds a button type from the "behavior"
 * child and joins the catalog to the image.
 */
#include "OndrixKit/Parsing/Elements/Controls/Button/ButtonCellElement.h"

#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/KeyEquivalentProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/SoundProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;
using Miss = EnumerationProperty::Miss;

constexpr std::string_view buttonCellFile = "OndrixKit/Parsing/Elements/Controls/Button/ButtonCellElement";

// Document word first, AppKit case second. They agree except for "roundedRect", which is written
// as roundRect.
constexpr std::array bezelStyles = {
    Row{"rounded", "rounded"},
    Row{"regularSquare", "regularSquare"},
    Row{"helpButton", "helpButton"},
    Row{"disclosure", "disclosure"},
    Row{"circular", "circular"},
    Row{"smallSquare", "smallSquare"},
    Row{"texturedSquare", "texturedSquare"},
    Row{"inline", "inline"},
    Row{"recessed", "recessed"},
    Row{"roundedRect", "roundRect"},
    Row{"roundedDisclosure", "roundedDisclosure"},
    Row{"texturedRounded", "texturedRounded"},
    Row{"shadowlessSquare", "shadowlessSquare"},
};
constexpr EnumerationProperty::Table bezelStyleTable{bezelStyles, buttonCellFile, 40, Miss::unableToInitialize};

constexpr std::array imagePositions = {
    Row{"left", "imageLeft"},   Row{"right", "imageRight"},       Row{"above", "imageAbove"},
    Row{"below", "imageBelow"}, Row{"only", "imageOnly"},         Row{"overlaps", "imageOverlaps"},
    Row{"leading", "imageLeading"}, Row{"trailing", "imageTrailing"},
};
constexpr EnumerationProperty::Table imagePositionTable{imagePositions, buttonCellFile, 60, Miss::unableToInitialize};

constexpr std::array imageScalings = {
    Row{"proportionallyDown", "scaleProportionallyDown"},
    Row{"proportionallyUpOrDown", "scaleProportionallyUpOrDown"},
    Row{"axesIndependently", "scaleAxesIndependently"},
    Row{"none", "scaleNone"},
};
constexpr EnumerationProperty::Table imageScalingTable{
    imageScalings, "OndrixKit/Parsing/Elements/Controls/Button/ImageScalingProperty", 20, Miss::unableToInitialize};

// Types accepted without code carry no case and clear isEncodableProperty.
constexpr Row quiet(std::string_view word)
{
    return Row{word, {}, false, false};
}
// Among the types with a case, "check" alone changes its name, to switch.
constexpr std::array buttonTypes = {
    Row{"radio", "radio"},       Row{"check", "switch"},     quiet("push"),         quiet("square"),
    quiet("disclosureTriangle"), quiet("help"),              quiet("smallSquare"),  quiet("roundTextured"),
    quiet("disclosure"),         quiet("bevel"),             quiet("squareTextured"), quiet("round"),
    quiet("inline"),             quiet("recessed"),          quiet("roundRect"),
    // The types a button's behaviour gives; documents write them as behaviour flags, never as "type".
    Row{"momentaryLight", "momentaryLight"}, Row{"momentaryChange", "momentaryChange"}, Row{"toggle", "toggle"},
    Row{"pushOnPushOff", "pushOnPushOff"},   Row{"onOff", "onOff"},
    Row{"accelerator", "accelerator"},       Row{"multiLevelAccelerator", "multiLevelAccelerator"},
};

// The pressure-sensitive types, and the level count that only the multi-level one reads, are macOS 10.10.3's.
constexpr AvailabilitySpec acceleratorAvailability = AvailabilitySpec::macOS_10_10_3;

// The button type of a behaviour (what highlights the button and what shows its state), where it is not
// NSButton()'s momentary push-in; none for that one and for what only a check box or radio button shows.
std::optional<std::string> buttonTypeOfBehavior(const qo::NodeAttributes& behavior)
{
    // A flag that is present but not a yes counts as absent, the same as one left out.
    const auto has = [&](std::string_view flag) {
        const auto* value = behavior.find(flag);
        return value && isYes(*value);
    };
    // A pressure-sensitive button's flags also name how it lights up; its own type wins.
    if (has("multiLevelAccelerator"))
        return "multiLevelAccelerator";
    if (has("accelerator"))
        return "accelerator";
    // The state flags are tested ahead of "pushIn" alone, because a pushed-in button that also
    // shows its state is another type. "changeContents" with "pushIn" gives toggle; without it the
    // answer is none, even if a light flag is set too.
    if (has("changeContents"))
        return has("pushIn") ? std::optional<std::string>("toggle") : std::nullopt;
    // "changeGray" with "pushIn" gives pushOnPushOff, and without it onOff.
    if (has("changeBackground") || has("changeGray"))
        return has("pushIn") ? "pushOnPushOff" : "onOff";
    // Pushing in is what a new NSButton does already, and this test comes before the light flags,
    // so "pushIn" with "lightByGray" still adds nothing.
    if (has("pushIn"))
        return std::nullopt;
    if (has("lightByBackground") || has("lightByGray"))
        return "momentaryLight";
    if (has("lightByContents"))
        return "momentaryChange";
    return std::nullopt;
}
constexpr EnumerationProperty::Table buttonTypeTable{buttonTypes, buttonCellFile, 80};

// The flags a "behavior" child may carry. "doesNotDimImage" is accepted although
// buttonTypeOfBehavior doesn't read it.
constexpr std::array<std::string_view, 10> behaviorKeys{
    "pushIn",       "lightByBackground", "lightByGray", "changeContents", "doesNotDimImage",
    "changeBackground", "lightByContents", "changeGray", "accelerator", "multiLevelAccelerator"};

constexpr TraitEdits control{.setsControl = true};
// The value is read and kept on the element, but no code is written for it.
constexpr TraitEdits kept{.clearsEncodable = true};

// The style, scaling, position and type rows carry no control edit; didProcess marks those
// properties later. The catalog and image rows must keep their property classes, because
// propertyForAttribute casts to them unchecked.
constexpr AttributeRow attributes[] = {
    {"sound", attributeOf<SoundProperty>, {}, control},
    {"inset", attributeOf<IntProperty>, {}, kept},
    {"title", attributeOf<StringProperty>, {}, control},
    {"alternateTitle", attributeOf<StringProperty>, {}, control},
    {"image", attributeOf<ImageProperty>, {}, control},
    {"alternateImage", attributeOf<ImageProperty>, {}, control},
    {"allowsMixedState", attributeOf<BoolProperty>, {}, control},
    {"transparent", attributeOf<BoolProperty>, "isTransparent", control},
    {"maxAcceleratorLevel", attributeOf<IntProperty>, {}, control, nullptr, std::nullopt, acceleratorAvailability},
    {"bezelStyle", attributeOf<ButtonCellElement::BezelStyleProperty>},
    {"imageScaling", attributeOf<ImageScalingProperty>},
    {"imagePosition", attributeOf<ButtonCellElement::ImagePositionProperty>},
    {"type", attributeOf<ButtonCellElement::TypeProperty>},
    {"catalog", attributeOf<StringProperty>, {}, kept},
};

// The key equivalent and its mask are marked as control properties in didProcess, not here. The
// behavior is kept without code; its effect comes from addBehaviorButtonType, which reads the
// node.
constexpr KeyedRow keyedChildren[] = {
    {"string", "keyEquivalent", keyedOf<KeyEquivalentProperty>},
    {"modifierMask", "keyEquivalentModifierMask", keyedOf<KeyEquivalentModifierMaskProperty>},
    {"behavior", "behavior", keyedOf<ButtonCellElement::BehaviorProperty>, {}, kept},
};

AvailabilityPtr macOS11()
{
    return std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::macOS_11_0});
}

}  // namespace

ImageScalingProperty::ImageScalingProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(imageScalingTable);
}

ButtonCellElement::BezelStyleProperty::BezelStyleProperty(const Element& element, std::string value,
                                                          const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(bezelStyleTable);
}

ButtonCellElement::ImagePositionProperty::ImagePositionProperty(const Element& element, std::string value,
                                                                const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(imagePositionTable);
}

ButtonCellElement::TypeProperty::TypeProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(buttonTypeTable);
}

// Writes a method call because AppKit has no settable button type property; "check" becomes
// setButtonType(.switch).
SourceCode ButtonCellElement::TypeProperty::statement(const EncodingContext& context)
{
    return SourceCode::methodName("setButtonType") + SourceCode::leftParenthesis() + value(context) +
           SourceCode::rightParenthesis();
}

std::vector<AttributeType> ButtonCellElement::BehaviorProperty::acceptedKeys() const
{
    return {behaviorKeys.begin(), behaviorKeys.end()};
}

std::shared_ptr<Property> ButtonCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                  const std::string& value)
{
    auto property = propertyFromTable(attributes, *this, attribute, value);
    if (!property)
        return CellElement::propertyForAttribute(attribute, value);
    // Attributes may come in either order, so both are just remembered here and joined in
    // didProcess. The casts rely on the row for "catalog" making a StringProperty and the one for
    // "image" an ImageProperty.
    if (attribute.attributeName() == "catalog")
        catalog_ = std::static_pointer_cast<StringProperty>(property);
    else if (attribute.attributeName() == "image")
        image_ = std::static_pointer_cast<ImageProperty>(property);
    return property;
}

std::shared_ptr<Property> ButtonCellElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(keyedChildren, *this, node, key))
        return property;
    return CellElement::propertyForKeyedNode(node, key);
}

std::shared_ptr<Element> ButtonCellElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "imageReference")
        return makeImageReference(node);
    return CellElement::elementForNode(node);
}

void ButtonCellElement::addBehaviorButtonType()
{
    // A check box or radio button already gets its setButtonType from "type", so its behavior
    // flags are ignored. A type without code, such as "push", doesn't stop here: with "changeGray"
    // set and no "pushIn" it still gets onOff.
    const auto* type = node()->attributes().find("type");
    if (type && (*type == "check" || *type == "radio"))
        return;
    for (const auto& child : node()->tagNodes()) {
        const auto* key = child->attributes().find("key");
        if (child->tag().name() != "behavior" || !key || *key != "behavior")
            continue;
        // The first matching child decides: whether or not it gives a type, later ones aren't
        // looked at.
        const auto word = buttonTypeOfBehavior(child->attributes());
        if (!word)
            return;
        auto property = std::make_shared<TypeProperty>(*this, *word, AttributeType("behavior"));
        property->setAttribute(std::nullopt);
        // Code for these two needs the macOS 10.10.3 check; the other types get none here.
        if (*word == "accelerator" || *word == "multiLevelAccelerator")
            property->setAvailability(std::make_shared<Availability>(std::vector{acceleratorAvailability}));
        // didProcess has finished marking types by now, so this property must be marked here to be
        // written on the button.
        setTrait(*property, PropertyTraits::isControlProperty, true);
        properties().push_back(property);
        return;
    }
}

// Runs once attributes and children have been read, which lets markFirstAsControl search the
// property list and the catalog meet its image whatever order they came in.
void ButtonCellElement::didProcess()
{
    CellElement::didProcess();
    markFirstAsControl<ImageScalingProperty>();
    markFirstAsControl<ImagePositionProperty>();
    markFirstAsControl<TypeProperty>();
    markFirstAsControl<KeyEquivalentProperty>();
    markFirstAsControl<KeyEquivalentModifierMaskProperty>();
    markFirstAsControl<BezelStyleProperty>();
    addBehaviorButtonType();
    // With just one of the two there is nothing to join, and the image keeps the availability it
    // had.
    if (catalog_ && image_) {
        image_->setCatalog(catalog_);
        image_->setAvailability(macOS11());
    }
}

}  // namespace ondrix
