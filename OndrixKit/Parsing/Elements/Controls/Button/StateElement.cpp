/*
 * Builds the per-state calls of a button from one state node. The propertyFor and elementFor
 * methods turn attributes and children into objects that do not yet know their state; didProcess
 * reads it from the key and hands it to those objects; the encoder then collects their code. This
 * order matters, because a title or image encoded before didProcess would still write its default
 * state, normal.
 */
#include "OndrixKit/Parsing/Elements/Controls/Button/StateElement.h"

#include "OndrixKit/Parsing/Elements/ATS/AttributedStringElement.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/ButtonImageProperty.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/PreferredSymbolConfigurationElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>
#include <utility>

namespace ondrix {

namespace {

constexpr const char* stateFile = "OndrixKit/Parsing/Elements/Controls/Button/StateElement";

using ControlState = StateElement::ControlState;

// Entries stand in the order of the enumerators, since rawValue uses the enumerator as an index:
// highlighted is 3 and finds the entry at 3. A new state needs its entry at the matching position
// and a larger array size.
constexpr std::array<std::pair<ControlState, std::string_view>, 5> controlStates = {{
    {ControlState::normal, "normal"},
    {ControlState::disabled, "disabled"},
    {ControlState::selected, "selected"},
    {ControlState::highlighted, "highlighted"},
    {ControlState::focused, "focused"},
}};

// T needs a setStateID; the properties are reached through pointers, so the element's own objects
// change.
template <class T>
void handOn(const Element& element, ControlState state)
{
    for (const auto& property : element.propertiesFor<T>())
        property->setStateID(state);
}

}  // namespace

std::optional<StateElement::ControlState> StateElement::controlState(std::string_view rawValue)
{
    for (const auto& [state, text] : controlStates) {
        if (text == rawValue)
            return state;
    }
    return std::nullopt;
}

std::string_view StateElement::rawValue(ControlState state)
{
    return controlStates[static_cast<std::size_t>(state)].second;
}

SourceCode StateElement::stateCall(std::string method, const SourceCode& value, std::string label, ControlState state)
{
    return SourceCode::expand("[*]([*], [*]: [*])",
                              {SourceCode::methodName(std::move(method)), value,
                               SourceCode::argumentLabel(std::move(label)),
                               SourceCode::enumerationValue(std::string(rawValue(state)))});
}

std::shared_ptr<Property> StateElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    const auto& name = attribute.attributeName();
    if (name == "title")
        return std::make_shared<TitleProperty>(*this, value, attribute);
    // The attribute name alone tells the two images apart. State and catalog follow in didProcess,
    // as the catalog attribute may come after the image.
    if (name == "image" || name == "backgroundImage") {
        auto image = std::make_shared<ButtonImageProperty>(*this, value, attribute);
        image->setIsBackground(name == "backgroundImage");
        return image;
    }
    // Both serve as input to the state's other calls and have no call of their own, so the
    // encodable trait is cleared. Just the catalog is kept in a field; didProcess reads the key
    // from the node.
    if (name == "catalog" || name == "key") {
        auto kept = std::make_shared<StringProperty>(*this, value, attribute);
        clearTrait(*kept, PropertyTraits::isEncodableProperty);
        if (name == "catalog")
            catalog_ = kept;
        return kept;
    }
    return nullptr;
}

std::shared_ptr<Property> StateElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    const auto& tag = node->tag().name();
    if (tag == "string" && key == "title")
        return makeProperty<TitleTextStringProperty>(*this, node, key);
    if (tag == "color" && key == "titleColor")
        return makeProperty<TitleColorProperty>(*this, node, key);
    if (tag == "color" && key == "titleShadowColor")
        return makeProperty<TitleShadowColorProperty>(*this, node, key);
    return nullptr;
}

std::shared_ptr<Element> StateElement::elementForKeyedNode(const NodeRef& node, const std::string& key)
{
    // The key goes along to the element, though the per-state call it later writes does not use
    // it.
    if (node->tag().name() == "preferredSymbolConfiguration")
        return makeElement<PreferredSymbolConfigurationElement>(key, node, context());
    return nullptr;
}

std::shared_ptr<Element> StateElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    if (tag == "imageReference")
        return makeElement<ButtonImageReferenceElement>(node, context());
    if (tag == "attributedString")
        return makeElement<ButtonAttributedStringElement>(node, context());
    return nullptr;
}

void StateElement::didProcess()
{
    TransientPropertyElement::didProcess();
    const auto key = node()->attributes().value("key");
    // Neither failure stops the work: for a key of "Selected", with a capital, an error is
    // recorded, stateID_ stays normal and the children are still handed that state.
    if (!key) {
        addProcessingError(OndrixError::Kind::MissedAttribute{"key", node()}, stateFile, 90);
    } else if (const auto state = controlState(*key)) {
        stateID_ = *state;
    } else {
        addProcessingError(OndrixError::Kind::UnknownValueForAttribute{simpleTypeName<StateElement>(), "key", *key,
                                                                       node()},
                           stateFile, 94);
    }

    handOn<TitleProperty>(*this, stateID_);
    handOn<TitleTextStringProperty>(*this, stateID_);
    handOn<TitleColorProperty>(*this, stateID_);
    handOn<TitleShadowColorProperty>(*this, stateID_);
    // Image attributes take the catalog too, null when the state has none; the references in the
    // next loop get the state alone, as they pass on their own catalog when encoded.
    for (const auto& image : propertiesFor<ButtonImageProperty>()) {
        image->setState(stateID_);
        image->setCatalog(catalog_);
    }
    for (const auto& reference : elementsFor<ButtonImageReferenceElement>())
        reference->setStateID(stateID_);
    for (const auto& title : elementsFor<ButtonAttributedStringElement>())
        title->setState(std::string(rawValue(stateID_)));
    // Without the button mode the configuration would be written as an assignment to its key's
    // member.
    for (const auto& configuration : elementsFor<PreferredSymbolConfigurationElement>()) {
        configuration->setMode(PreferredSymbolConfigurationElement::Mode::button);
        configuration->setState(stateID_);
    }
}

std::shared_ptr<PropertyEncoderType> StateElement::makeEncoder(const EncodingContext& context)
{
    return std::make_shared<StatePropertyEncoder>(context, std::static_pointer_cast<StateElement>(shared_from_this()));
}

StatePropertyEncoder::StatePropertyEncoder(const EncodingContext& context, std::shared_ptr<StateElement> element)
    : PropertyEncoder(context, std::move(element))
{
}

std::vector<CodeUnitPtr> StatePropertyEncoder::encodeUnits()
{
    std::vector<CodeUnitPtr> units;
    // Takes its list by value so that the units can be moved out of it.
    const auto append = [&units](std::vector<CodeUnitPtr> more) {
        units.insert(units.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    };
    for (const auto& property : element()->encodableProperties())
        append(property->codeUnits(context()));
    for (const auto& child : element()->encodablePropertyElements())
        append(child->makeEncoder(context())->encodeUnits());
    for (const auto& child : element()->transientElements())
        append(child->makeEncoder(context())->encodeUnits());
    // Sorting comes last, over the units of all three loops, so that calls from different sources
    // are ordered together.
    sortCodeUnits(units);
    return units;
}

}  // namespace ondrix
