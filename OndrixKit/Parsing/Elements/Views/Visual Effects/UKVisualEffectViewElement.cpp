/*
 * Turns the "visualEffectView" of a UIKit document, its blur or vibrancy effect and its content
 * view into Swift code. While nodes are read, each effect keeps its style property and the effect
 * view keeps its content view. didProcess() then strips from the content view what must not be
 * written. The constructor passes a nil effect, and the effect elements supply the real one as an
 * "effect = ..." line. At encoding, the content view is named through its owner before the shared
 * view encoder runs, so the owner's variable must be settled by then.
 */
#include "OndrixKit/Parsing/Elements/Views/Visual Effects/UKVisualEffectViewElement.h"

#include "OndrixKit/Parsing/Elements/View/Properties/AutoresizingMaskProperty.h"
#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

namespace {

constexpr std::string_view effectFile = "OndrixKit/Parsing/Elements/Views/UK/VisualEffectViewElement";

using Row = EnumerationProperty::Row;

// Both columns have the same spelling, so the attribute value "dark" comes out as the member
// `dark`. A style without a row is refused, and the line that uses it is marked.
constexpr Row blurStyles[] = {
    {"light", "light"},
    {"extraLight", "extraLight"},
    {"regular", "regular"},
    {"prominent", "prominent"},
    {"dark", "dark"},
    {"systemUltraThinMaterial", "systemUltraThinMaterial"},
    {"systemThinMaterial", "systemThinMaterial"},
    {"systemMaterial", "systemMaterial"},
    {"systemThickMaterial", "systemThickMaterial"},
    {"systemChromeMaterial", "systemChromeMaterial"},
    {"systemUltraThinMaterialLight", "systemUltraThinMaterialLight"},
    {"systemThinMaterialLight", "systemThinMaterialLight"},
    {"systemMaterialLight", "systemMaterialLight"},
    {"systemThickMaterialLight", "systemThickMaterialLight"},
    {"systemChromeMaterialLight", "systemChromeMaterialLight"},
    {"systemUltraThinMaterialDark", "systemUltraThinMaterialDark"},
    {"systemThinMaterialDark", "systemThinMaterialDark"},
    {"systemMaterialDark", "systemMaterialDark"},
    {"systemThickMaterialDark", "systemThickMaterialDark"},
    {"systemChromeMaterialDark", "systemChromeMaterialDark"},
};

// Kept apart from the blur rows because the two sets do not overlap: "label" is a vibrancy style
// but no blur style, and "dark" is the reverse.
constexpr Row vibrancyStyles[] = {
    {"label", "label"},           {"secondaryLabel", "secondaryLabel"}, {"tertiaryLabel", "tertiaryLabel"},
    {"quaternaryLabel", "quaternaryLabel"}, {"fill", "fill"},           {"secondaryFill", "secondaryFill"},
    {"tertiaryFill", "tertiaryFill"}, {"separator", "separator"},
};

// Blur and vibrancy share one file name in their tables, so only the line tells them apart. The
// callers pass __LINE__, which follows the call when code above it is edited.
std::shared_ptr<EnumerationProperty> styleProperty(const Element& element, const std::string& value,
                                                   const AttributeType& attribute, std::span<const Row> rows, int line)
{
    auto style = std::make_shared<EnumerationProperty>(element, value, attribute);
    style->mapValue({rows, effectFile, line});
    return style;
}

// "UIBlurEffect(style: .dark)".
SourceCode blurExpression(EnumerationProperty& style, const EncodingContext& context)
{
    // The placeholders are filled in list order: class, label, value. The result is a bare
    // expression without "effect =", so that a vibrancy effect can nest it as an argument.
    return SourceCode::expand("[*]([*]: [*])", {SourceCode::systemClassName("UIBlurEffect"),
                                                SourceCode::argumentLabel("style"), style.value(context)});
}

// One line of the effect; a refused style would leave a bare "." in it, so the line is marked.
std::vector<CodeUnitPtr> effectLine(const Element& effect, SourceCode code, std::optional<std::string> attributeID,
                                    bool hasErrors)
{
    // The node ID ties the line to the effect element, and the attribute ID to the attribute that
    // chose the style. Callers pass nullopt when no attribute of the element itself stands behind
    // the line.
    auto identity = SourceIdentity::make(effect.nodeID(), std::move(attributeID), std::move(code));
    identity->setHasErrors(hasErrors);
    return {std::make_shared<CodeUnit>(std::move(identity))};
}

}  // namespace

// Only "style" is read; there is no fallback to the base class, so another attribute yields null.
// Without that attribute style_ stays null, which the encoder has to check.
std::shared_ptr<Property> BlurEffectElement::propertyForAttribute(const AttributeType& attribute,
                                                                  const std::string& value)
{
    if (attribute.attributeName() != "style")
        return nullptr;
    style_ = styleProperty(*this, value, attribute, blurStyles, __LINE__);
    return style_;
}

std::shared_ptr<PropertyEncoderType> BlurEffectElement::makeEncoder(const EncodingContext& context)
{
    // The block holds the context by reference, so the encoder must not run after the context is
    // gone. The element is handed over as a shared pointer, which requires that a shared_ptr
    // already owns it.
    return std::make_shared<BlockPropertyEncoder<BlurEffectElement>>(
        context, std::static_pointer_cast<BlurEffectElement>(shared_from_this()),
        [&context](const std::shared_ptr<BlurEffectElement>& blur) -> std::vector<CodeUnitPtr> {
            const auto& style = blur->style();
            if (!style)
                return {};
            auto code = SourceCode::expand("[*] = [*]", {SourceCode::propertyName("effect"),
                                                         blurExpression(*style, context)});
            return effectLine(*blur, std::move(code), style->attributeID(), style->hasErrors());
        });
}

std::shared_ptr<Property> VibrancyEffectElement::propertyForAttribute(const AttributeType& attribute,
                                                                      const std::string& value)
{
    if (attribute.attributeName() != "style")
        return nullptr;
    style_ = styleProperty(*this, value, attribute, vibrancyStyles, __LINE__);
    return style_;
}

// Only a nested "blurEffect" is accepted. It is kept as well as returned because its style becomes
// an argument of the vibrancy effect; a second one would replace the first.
std::shared_ptr<Element> VibrancyEffectElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "blurEffect")
        return nullptr;
    blurEffect_ = makeElement<BlurEffectElement>(node, context());
    return blurEffect_;
}

std::shared_ptr<PropertyEncoderType> VibrancyEffectElement::makeEncoder(const EncodingContext& context)
{
    return std::make_shared<BlockPropertyEncoder<VibrancyEffectElement>>(
        context, std::static_pointer_cast<VibrancyEffectElement>(shared_from_this()),
        [&context](const std::shared_ptr<VibrancyEffectElement>& vibrancy) -> std::vector<CodeUnitPtr> {
            // UIVibrancyEffect is built from a blur effect, so nothing can be written without a
            // blur style, even if the vibrancy effect has a style of its own.
            const auto& blur = vibrancy->blurEffect();
            if (!blur || !blur->style())
                return {};
            const auto blurCode = blurExpression(*blur->style(), context);
            const auto effect = SourceCode::propertyName("effect");
            const auto vibrancyClass = SourceCode::systemClassName("UIVibrancyEffect");
            const auto blurLabel = SourceCode::argumentLabel("blurEffect");
            const auto& style = vibrancy->style();
            // Without a style of its own the effect takes the one-argument form, "effect =
            // UIVibrancyEffect(blurEffect: UIBlurEffect(style: .dark))". Only the blur style can
            // then have been refused.
            if (!style)
                return effectLine(*vibrancy,
                                  SourceCode::expand("[*] = [*]([*]: [*])", {effect, vibrancyClass, blurLabel, blurCode}),
                                  std::nullopt, blur->style()->hasErrors());
            // With "fill" over a "dark" blur this gives "effect = UIVibrancyEffect(blurEffect:
            // UIBlurEffect(style: .dark), style: .fill)". Both styles end up in the one line, so
            // an error in either marks it.
            auto code = SourceCode::expand("[*] = [*]([*]: [*], [*]: [*])",
                                           {effect, vibrancyClass, blurLabel, blurCode,
                                            SourceCode::argumentLabel("style"), style->value(context)});
            return effectLine(*vibrancy, std::move(code), style->attributeID(),
                              style->hasErrors() || blur->style()->hasErrors());
        });
}

namespace UK {

// A root owner is the generated class itself, where plain `contentView` resolves. For any other
// owner with the variable `effectView` the result is "effectView.contentView", built from the name
// the owner has at the time of the call.
Variable ownedContentView(const Element& owner)
{
    if (owner.traits().contains(ElementTraits::isRoot))
        return Variable::value("contentView");
    return Variable::expression(
        SourceCode::expand("[*].[*]", {owner.variable().code(), SourceCode::variableName("contentView")}));
}

void adoptOwnedView(ViewElement& view, bool clearsMask)
{
    // The traits are edited in a copy, so nothing changes until setTraits() stores them back; the
    // frame below is handled the same way.
    auto traits = view.traits();
    traits.remove(ElementTraits::definesVariable);
    view.setTraits(traits);
    if (const auto& frame = view.frame()) {
        auto frameTraits = frame->traits();
        frameTraits.remove(ElementTraits::isEncodableElement);
        frame->setTraits(frameTraits);
    }
    // With clearsMask false the mask is still written. A view without a mask property needs no
    // change.
    if (clearsMask && view.autoresizingMask())
        clearTrait(*view.autoresizingMask(), PropertyTraits::isEncodableProperty);
}

std::shared_ptr<Element> VisualEffectViewElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    if (tag == "blurEffect")
        return makeElement<BlurEffectElement>(node, context());
    if (tag == "vibrancyEffect")
        return makeElement<VibrancyEffectElement>(node, context());
    // The content view is remembered for didProcess() and the encoder; with several "view"
    // children the last one read wins. The effects above are only returned, since they write their
    // own lines.
    if (tag == "view") {
        view_ = makeElement<UKViewElement>(node, context());
        return view_;
    }
    return ViewElement::elementForNode(node);
}

// Depends on view_, so it has to run after the children have been read. An effect view without a
// "view" child has nothing to adopt.
void VisualEffectViewElement::didProcess()
{
    UKViewElement::didProcess();
    if (view_)
        adoptOwnedView(*view_, true);
}

std::vector<std::shared_ptr<ConstructorType>> VisualEffectViewElement::makeConstructors(const EncodingContext& context)
{
    // The effect is always nil here, even if the document has one, because the "effect = ..." line
    // assigns it separately.
    auto effectView = std::make_shared<FixedArgumentsConstructor>(
        context, std::vector<SuperArgument>{{"effect", SourceCode::nil()}});
    return withCodingConstructor(std::move(effectView), *this, context);
}

std::shared_ptr<ElementEncoderType> VisualEffectViewElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<VisualEffectViewElementEncoder>(
        std::static_pointer_cast<VisualEffectViewElement>(shared_from_this()), context);
}

VisualEffectViewElementEncoder::VisualEffectViewElementEncoder(std::shared_ptr<VisualEffectViewElement> element,
                                                               GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

void VisualEffectViewElementEncoder::encode()
{
    const auto effectView = elementAs<VisualEffectViewElement>();
    // The name must be set before the base encoder runs, or code for the content view would be
    // written without the `contentView` path that reaches it.
    if (const auto& content = effectView->view())
        content->setVariable(ownedContentView(*effectView));
    ViewElementEncoder::encode();
}

}  // namespace UK
}  // namespace ondrix
