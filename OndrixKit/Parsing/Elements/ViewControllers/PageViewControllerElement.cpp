/*
 * Separates what a page view controller accepts only at creation from what can be assigned
 * afterwards. The transition style, orientation, spine location and page spacing are read as
 * properties but barred from ordinary encoding. makeConstructors collects them again, turning the
 * first two into arguments and the other two into entries of an options dictionary. Values that
 * cannot be mapped are replaced or dropped, and error flags travel with the generated pieces.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/PageViewControllerElement.h"

#include "OndrixKit/Parsing/Elements/ViewControllers/PageViewControllerConstructor.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>

namespace ondrix {

namespace {

constexpr std::string_view pageFile = "OndrixKit/Parsing/Elements/ViewControllers/PageViewControllerElement";

using Row = EnumerationProperty::Row;

constexpr std::array orientations = {Row{"horizontal", "horizontal"}, Row{"vertical", "vertical"}};
constexpr std::array spineLocations = {Row{"min", "min"}, Row{"none", "none"}, Row{"mid", "mid"}, Row{"max", "max"}};
constexpr std::array transitionStyles = {Row{"pageCurl", "pageCurl"}, Row{"scroll", "scroll"}};

using Page = PageViewControllerElement;

// The first three rows use classes that clear their own encodable trait, because their values go
// to the initializer. "doubleSided" is an ordinary property with the Swift name isDoubleSided.
constexpr AttributeRow pageRows[] = {
    {"navigationOrientation", attributeOf<Page::NavigationOrientationProperty>},
    {"spineLocation", attributeOf<Page::SpineLocationProperty>},
    {"transitionStyle", attributeOf<Page::TransitionStyleProperty>},
    {"doubleSided", attributeOf<BoolProperty>, "isDoubleSided", {}, nullptr, 0},
};

// Mapped, and kept for the initializer only.
void mapArgument(EnumerationProperty& property, const EnumerationProperty::Table& table)
{
    property.mapValue(table);
    // UIPageViewController exposes these values as read-only, so an assignment to them in the
    // generated code would not compile.
    clearTrait(property, PropertyTraits::isEncodableProperty);
}

// The case of the first property of the kind, on its node and attribute. Without one, or for a word
// no row knows, the framework's default case; the latter flagged, so no lone dot is written.
template <class T>
SourceIdentityPtr caseArgument(const Element& element, std::string fallback)
{
    const auto property = element.propertyFor<T>();
    if (!property)
        return SourceIdentity::make("", std::nullopt, SourceCode::enumerationValue(std::move(fallback)));
    // An empty case name is how a word without a row shows itself after mapping.
    const bool isKnown = !property->enumerationValue().empty();
    auto argument = SourceIdentity::make(
        property->nodeID(), property->attributeID(),
        SourceCode::enumerationValue(isKnown ? property->enumerationValue() : std::move(fallback)));
    // For the transition style, "scroll" gives .scroll without a flag, an unknown "flip" gives
    // .pageCurl with the flag, and a missing attribute returned .pageCurl above without one.
    argument->setHasErrors(!isKnown);
    return argument;
}

}  // namespace

Page::NavigationOrientationProperty::NavigationOrientationProperty(const Element& element, std::string value,
                                                                   const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // __LINE__ gives each of these tables the line of its own call, so it stays right when code
    // moves.
    mapArgument(*this, {orientations, pageFile, __LINE__});
}

Page::SpineLocationProperty::SpineLocationProperty(const Element& element, std::string value,
                                                   const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapArgument(*this, {spineLocations, pageFile, __LINE__});
}

Page::TransitionStyleProperty::TransitionStyleProperty(const Element& element, std::string value,
                                                       const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapArgument(*this, {transitionStyles, pageFile, __LINE__});
}

std::shared_ptr<Property> PageViewControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                          const std::string& value)
{
    // Handled before the table because the property is also set aside for makeConstructors, which
    // reads its number for the options dictionary.
    if (attribute.attributeName() == "pageSpacing") {
        auto spacing = std::make_shared<IntProperty>(*this, value, attribute);
        clearTrait(*spacing, PropertyTraits::isEncodableProperty);
        setPageSpacing(spacing);
        return spacing;
    }
    if (auto property = propertyFromTable(pageRows, *this, attribute, value))
        return property;
    return UKGenericControllerElement::propertyForAttribute(attribute, value);
}

std::vector<std::shared_ptr<ConstructorType>> PageViewControllerElement::makeConstructors(const EncodingContext& context)
{
    // Chooses between the flat global names of Swift 4.0 and the nested ones, and has to agree
    // with the options type that the constructor declares.
    const bool isSwift4 = context.swiftVersion() == SwiftVersion::v4_0_0;
    std::vector<SourceCode> entries;
    // An entry whose value cannot be written is left out, and the options line is flagged.
    bool leftOut = false;
    // The dictionary's values are of type Any, so a bare .mid could not be resolved and the type
    // is spelled out. For "mid" the entry is UIPageViewControllerOptionSpineLocationKey:
    // UIPageViewControllerSpineLocation.mid in Swift 4.0, and .spineLocation:
    // UIPageViewController.SpineLocation.mid otherwise.
    if (const auto spine = propertyFor<SpineLocationProperty>()) {
        const auto& location = spine->enumerationValue();
        if (location.empty())
            leftOut = true;
        else if (isSwift4)
            entries.push_back(SourceCode::expand(
                "[*]: [*][*]", {SourceCode::systemClassName("UIPageViewControllerOptionSpineLocationKey"),
                                SourceCode::systemClassName("UIPageViewControllerSpineLocation"),
                                SourceCode::enumerationValue(location)}));
        else
            entries.push_back(SourceCode::expand(
                "[*]: [*].[*][*]", {SourceCode::enumerationValue("spineLocation"),
                                    SourceCode::systemClassName("UIPageViewController"),
                                    SourceCode::systemClassName("SpineLocation"), SourceCode::enumerationValue(location)}));
    }
    // Added after the spine location, so the entries keep a fixed order whatever the order of the
    // attributes.
    if (pageSpacing_) {
        const auto spacing = pageSpacing_->value(context);
        if (!pageSpacing_->intValue())
            leftOut = true;
        else
            entries.push_back(SourceCode::expand(
                "[*]: [*]", {isSwift4 ? SourceCode::systemClassName("UIPageViewControllerOptionInterPageSpacingKey")
                                      : SourceCode::enumerationValue("interPageSpacing"),
                             spacing}));
    }

    // Stays null when there are no entries; the constructor then writes neither the options line
    // nor the argument.
    SourceIdentityPtr options;
    if (!entries.empty()) {
        auto code = SourceCode::leftSquareBracket();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The separator goes before every entry but the first. Outside Swift 4.0, a "mid"
            // spine and a spacing of 20 give [.spineLocation:
            // UIPageViewController.SpineLocation.mid, .interPageSpacing: 20].
            if (i > 0)
                code += SourceCode::comma() + SourceCode::space();
            code += entries[i];
        }
        options = SourceIdentity::make("", std::nullopt, code + SourceCode::rightSquareBracket());
        // Marks a dictionary that is valid but incomplete, as when the spacing was written and the
        // spine location was not recognized.
        options->setHasErrors(leftOut);
    }
    // Both styles are always passed, because the framework's initializer has no default for them.
    auto page = std::make_shared<PageViewControllerConstructor>(
        context, caseArgument<TransitionStyleProperty>(*this, "pageCurl"),
        caseArgument<NavigationOrientationProperty>(*this, "horizontal"), std::move(options));
    return withCodingConstructor(std::move(page), *this, context);
}

}  // namespace ondrix
