/*
 * Turns a recognizer node into an object element whose class names, type word and own attributes
 * come from a GestureRecognizerKind handed to the constructor, so a subclass differs mainly by its
 * data. Attributes fall through three levels: the kind's table, the shared flags, then
 * ObjectElement. A "buttonMask" child becomes a ButtonMaskProperty, which gathers its buttons
 * while attributes are read, settles in didValidate whether it is worth encoding, and builds its
 * expression when asked for a value.
 */
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizerElement.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StructureValue.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

namespace ondrix {

namespace {

// The flags every recognizer reads, on either toolkit.
constexpr AttributeRow sharedAttributes[] = {
    {"delaysTouchesEnded", attributeOf<BoolProperty>},
    {"delaysTouchesBegan", attributeOf<BoolProperty>},
    {"cancelsTouchesInView", attributeOf<BoolProperty>},
    {"enabled", attributeOf<BoolProperty>, "isEnabled"},
    {"delaysPrimaryMouseButtonEvents", attributeOf<BoolProperty>},
    {"delaysSecondaryMouseButtonEvents", attributeOf<BoolProperty>},
    {"delaysOtherMouseButtonEvents", attributeOf<BoolProperty>},
    {"delaysRotationEvents", attributeOf<BoolProperty>},
    {"delaysKeyEvents", attributeOf<BoolProperty>},
    {"delaysMagnificationEvents", attributeOf<BoolProperty>},
};

// Without an attributes member the span stays empty, so a plain recognizer starts at the shared
// flags.
constexpr GestureRecognizerKind plainRecognizer{"UIGestureRecognizer", "NSGestureRecognizer", "GestureRecognizer"};

}  // namespace

GestureRecognizerElement::GestureRecognizerElement(NodeRef node, ContextRef context)
    : GestureRecognizerElement(std::move(node), std::move(context), plainRecognizer)
{
}

// The kind is kept by reference, so it has to outlive the element: pass an object of static
// storage such as plainRecognizer, not a temporary.
GestureRecognizerElement::GestureRecognizerElement(NodeRef node, ContextRef context, const GestureRecognizerKind& kind)
    : ObjectElement(std::move(node), std::move(context)), kind_(kind)
{
}

std::string GestureRecognizerElement::systemClassName() const
{
    std::string_view name;
    switch (context()->runtime()) {
    case TargetRuntime::iOS:
    case TargetRuntime::tvOS:
        name = kind_.uiKitClass;
        break;
    case TargetRuntime::macOS:
        name = kind_.appKitClass;
        break;
    case TargetRuntime::wOS:
        break;
    }
    // An empty name comes from the watch runtime or from a kind without a class on this toolkit.
    // Both fall back to the super class, and that is where the "Any" tested by hasToolkitClass can
    // come from.
    return name.empty() ? superClass() : std::string(name);
}

std::string GestureRecognizerElement::defaultTypeID() const
{
    return std::string(kind_.typeID);
}

std::shared_ptr<Property> GestureRecognizerElement::propertyForAttribute(const AttributeType& attribute,
                                                                         const std::string& value)
{
    // The kind's table goes first, so a recognizer can give a shared attribute name a meaning of
    // its own.
    if (auto property = propertyFromTable(kind_.attributes, *this, attribute, value))
        return property;
    if (auto property = propertyFromTable(sharedAttributes, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> GestureRecognizerElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (node->tag().name() == "buttonMask" && key == "buttonMask")
        return makeProperty<ButtonMaskProperty>(*this, node, key);
    return nullptr;
}

bool GestureRecognizerElement::ButtonMaskProperty::processAttribute(const AttributeType& attribute,
                                                                    const std::string& value)
{
    const std::string& name = attribute.attributeName();
    // Picks the field to fill by attribute name. A button whose attribute is absent stays nullopt,
    // which later counts the same as "NO", while the accessors can still tell the two apart.
    std::optional<bool>* field = name == "primary"     ? &primary_
                                 : name == "secondary" ? &secondary_
                                 : name == "other"     ? &other_
                                                       : nullptr;
    if (!field)
        return KeyedElementProperty::processAttribute(attribute, value);
    *field = isYes(value);
    return true;
}

void GestureRecognizerElement::ButtonMaskProperty::didValidate()
{
    KeyedElementProperty::didValidate();
    // Also when every button present is "NO": the statement would have nothing to assign.
    if (!primary_.value_or(false) && !secondary_.value_or(false) && !other_.value_or(false))
        clearTrait(*this, PropertyTraits::isEncodableProperty);
}

SourceCode GestureRecognizerElement::ButtonMaskProperty::value(const EncodingContext&)
{
    std::vector<SourceCode> terms;
    int bit = 0;
    // The array order fixes the bit numbers: primary 0, secondary 1, other 2. The bit advances for
    // unset buttons too, so primary and other without secondary give "(1 << 0) | (1 << 2)".
    // Reordering the array would change the generated masks.
    for (const auto* button : {&primary_, &secondary_, &other_}) {
        if (button->value_or(false))
            terms.push_back(SourceCode::expand("([*] << [*])", {SourceCode::numericValue("1"),
                                                                SourceCode::numericValue(std::to_string(bit))}));
        ++bit;
    }
    const auto separator = SourceCode::space() + SourceCode::symbol("|", SourceCode::SymbolID::verticalLine) +
                           SourceCode::space();
    return joined(terms, separator);
}

void GestureRecognizerElement::sortInto(TopLevelObjectLists& lists)
{
    // shared_from_this needs the element to be owned by a shared_ptr already, so this can't be
    // called from a constructor.
    lists.gestureRecognizers.push_back(std::static_pointer_cast<GestureRecognizerElement>(shared_from_this()));
}

}  // namespace ondrix
