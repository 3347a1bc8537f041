/*
 * Turns a symbol configuration node into one UIImage.SymbolConfiguration expression. Attributes
 * and the font child become typed properties, kept on the element so that the encoder can read
 * them back later. The encoder picks the size, font or text style that the configuration type
 * selects, adds scale and weight, and chains what it has. The element's mode then decides whether
 * the result is assigned to a member or passed to a per-state call, so a button state must set
 * mode and state before encoding.
 */
#include "OndrixKit/Parsing/Elements/Controls/Button/PreferredSymbolConfigurationElement.h"

#include "OndrixKit/Parsing/Elements/ATS/Properties/FontDescriptionProperty.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>

namespace ondrix {

namespace {

constexpr const char* configurationFile =
    "OndrixKit/Parsing/Elements/Controls/Button/PreferredSymbolConfigurationElement";

using Row = EnumerationProperty::Row;
using Miss = EnumerationProperty::Miss;

constexpr std::array scales = {Row{"small", "small"}, Row{"default", "default"}, Row{"large", "large"},
                               Row{"medium", "medium"}};
constexpr std::array weights = {
    Row{"ultraLight", "ultraLight"}, Row{"thin", "thin"},     Row{"light", "light"},
    Row{"regular", "regular"},       Row{"medium", "medium"}, Row{"semibold", "semibold"},
    Row{"bold", "bold"},             Row{"heavy", "heavy"},   Row{"black", "black"},
};

// Keeps the typed pointer in the element's field and returns the same object as a plain Property,
// so the caller and the encoder work on one object. A repeated attribute replaces the field's
// earlier value.
template <class T>
std::shared_ptr<Property> stored(std::shared_ptr<T>& field, std::shared_ptr<T> property)
{
    field = std::move(property);
    return field;
}

}  // namespace

PreferredSymbolConfigurationElement::ConfigurationType::ConfigurationType(const Element& element, std::string value,
                                                                          const AttributeType& attribute)
    : AttributeProperty(element, std::move(value), attribute)
{
    // The this-> is needed, as the parameter of the same name has been moved into the base. Any
    // other word leaves the kind empty, so the encoder omits the size or font but can still write
    // scale and weight.
    if (this->value() == "font")
        kind_ = Kind::font;
    else if (this->value() == "pointSize")
        kind_ = Kind::pointSize;
    else
        addProcessingError(OndrixError::Kind::UnableToInitialize{simpleTypeName<ConfigurationType>(), this->value()},
                           configurationFile, 40);
}

PreferredSymbolConfigurationElement::ScaleProperty::ScaleProperty(const Element& element, std::string value,
                                                                  const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // A word outside the rows leaves a processing error on the property, which encodeValue tests
    // before writing it.
    mapValue({scales, configurationFile, 50, Miss::unableToInitialize});
}

PreferredSymbolConfigurationElement::WeightProperty::WeightProperty(const Element& element, std::string value,
                                                                    const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({weights, configurationFile, 60, Miss::unableToInitialize});
}

std::shared_ptr<Property> PreferredSymbolConfigurationElement::propertyForAttribute(const AttributeType& attribute,
                                                                                    const std::string& value)
{
    const auto& name = attribute.attributeName();
    if (name == "configurationType")
        return stored(configurationType_, std::make_shared<ConfigurationType>(*this, value, attribute));
    if (name == "scale")
        return stored(scale_, std::make_shared<ScaleProperty>(*this, value, attribute));
    if (name == "weight")
        return stored(weight_, std::make_shared<WeightProperty>(*this, value, attribute));
    if (name == "pointSize")
        return stored(pointSize_, std::make_shared<FloatProperty>(*this, value, attribute));
    // The key is no setting of the configuration itself, so it loses its encodable trait.
    if (name == "key") {
        auto key = std::make_shared<StringProperty>(*this, value, attribute);
        clearTrait(*key, PropertyTraits::isEncodableProperty);
        return key;
    }
    return nullptr;
}

std::shared_ptr<Property> PreferredSymbolConfigurationElement::propertyForKeyedNode(const NodeRef& node,
                                                                                   const std::string& key)
{
    if (node->tag().name() != "fontDescription" || key != "fontDescription")
        return nullptr;
    font_ = makeProperty<FontDescriptionProperty>(*this, node, key);
    return font_;
}

std::shared_ptr<PropertyEncoderType> PreferredSymbolConfigurationElement::makeEncoder(const EncodingContext& context)
{
    return std::make_shared<PreferredSymbolConfigurationPropertyEncoder>(
        context, std::static_pointer_cast<PreferredSymbolConfigurationElement>(shared_from_this()));
}

// The element is copied into the base, not moved: its property name is read in the same argument
// list, whose order of evaluation is not fixed.
PreferredSymbolConfigurationPropertyEncoder::PreferredSymbolConfigurationPropertyEncoder(
    const EncodingContext& context, std::shared_ptr<PreferredSymbolConfigurationElement> element)
    : KeyedPropertyEncoder(context, element, element->propertyName())
{
}

// Gives the single argument that the configuration type selects; the other source is ignored even
// when present. With type font, a pointSize attribute of 17 beside it is not written.
std::optional<SourceCode> PreferredSymbolConfigurationPropertyEncoder::configurationTypeArgument() const
{
    const auto configuration = elementAs<PreferredSymbolConfigurationElement>();
    const auto& type = configuration->configurationType();
    if (!type || !type->kind())
        return std::nullopt;
    using Kind = PreferredSymbolConfigurationElement::ConfigurationType::Kind;
    switch (*type->kind()) {
    case Kind::pointSize: {
        // A size that is not a number is recorded on its property and never written.
        const auto size = configuration->pointSize() ? configuration->pointSize()->value(context()) : SourceCode();
        // Empty code stands for both a missing size and one that is not a number; writing it would
        // leave a label without a value.
        if (size.isEmpty())
            return std::nullopt;
        return SourceCode::expand("[*]: [*]", {SourceCode::argumentLabel("pointSize"), size});
    }
    case Kind::font: {
        const auto& font = configuration->font();
        if (!font)
            return std::nullopt;
        using Case = FontDescriptionProperty::FontType::Case;
        const auto& fontType = font->type();
        const auto label = SourceCode::argumentLabel("font");
        // A text style becomes a textStyle argument with an enumeration member, not a font; a name
        // that textStyleName does not know gives no argument.
        if (fontType.kind == Case::style) {
            const auto member = FontDescriptionProperty::textStyleName(fontType.name);
            if (!member)
                return std::nullopt;
            return SourceCode::expand("[*]: [*]",
                                      {SourceCode::argumentLabel("textStyle"), SourceCode::enumerationValue(*member)});
        }
        if (fontType.kind == Case::custom) {
            // The named font may be missing; the system font of its size stands in.
            return SourceCode::expand("[*]: [*]", {label, font->value(context())}) + SourceCode::whitespace(" ?? ") +
                   font->systemFontOfItsSize();
        }
        return SourceCode::expand("[*]: [*]", {label, font->value(context())});
    }
    }
    return std::nullopt;
}

// Arguments are gathered in the fixed order type, scale, weight. With size 17, a scale and a
// weight, the result is UIImage.SymbolConfiguration(pointSize:
// 17).applying(UIImage.SymbolConfiguration(scale: …)).applying(UIImage.SymbolConfiguration(weight:
// …)).
SourceCode PreferredSymbolConfigurationPropertyEncoder::encodeValue()
{
    const auto configuration = elementAs<PreferredSymbolConfigurationElement>();
    std::vector<SourceCode> arguments;
    if (auto type = configurationTypeArgument())
        arguments.push_back(std::move(*type));
    // A scale or weight outside its map is recorded on its property and left out.
    const auto addCase = [&](const std::string& label, const std::shared_ptr<EnumerationProperty>& property) {
        if (property && property->processingErrors().empty())
            arguments.push_back(SourceCode::expand("[*]: [*]", {SourceCode::argumentLabel(label), property->value(context())}));
    };
    addCase("scale", configuration->scale());
    addCase("weight", configuration->weight());

    const auto symbolConfiguration = SourceCode::systemClassName("UIImage") + SourceCode::dot() +
                                     SourceCode::systemClassName("SymbolConfiguration");
    // An expression is returned even here, because code() puts it into a statement that needs a
    // value.
    if (arguments.empty()) {
        // Property elements are not prepared, so their encoding errors outlive a generation run.
        addEncodingErrorOnce(*configuration,
                             OndrixError::Kind::EncodingProblemDueInconsistencyWhenEncoding{
                                 simpleTypeName<PreferredSymbolConfigurationPropertyEncoder>(), configuration->node()},
                             configurationFile, 130);
        return SourceCode::expand("[*]()", {symbolConfiguration});
    }
    auto code = SourceCode::expand("[*]([*])", {symbolConfiguration, arguments.front()});
    // The first argument has opened the chain, so the loop starts at 1; a lone scale gives one
    // configuration and no applying.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        code += SourceCode::expand(".[*]([*])", {SourceCode::methodName("applying"),
                                                 SourceCode::expand("[*]([*])", {symbolConfiguration, arguments[i]})});
    }
    return code;
}

// Button mode bypasses the keyed assignment, so the key plays no part in the call. The label is
// forImageIn, unlike the for of the title and image calls.
SourceCode PreferredSymbolConfigurationPropertyEncoder::code()
{
    const auto configuration = elementAs<PreferredSymbolConfigurationElement>();
    if (configuration->mode() == PreferredSymbolConfigurationElement::Mode::normal)
        return KeyedPropertyEncoder::code();
    return StateElement::stateCall("setPreferredSymbolConfiguration", encodeValue(), "forImageIn",
                                   configuration->state());
}

}  // namespace ondrix
