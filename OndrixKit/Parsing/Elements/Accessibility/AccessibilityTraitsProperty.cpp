/*
 * Stores the traits that are switched on as a bit mask and writes them back out as names.
 * Validation fills the mask from the node's attributes, and value reads only the mask, so bits set
 * through setAccessibilityTraits are written the same way. Bit positions are indexes into
 * traitTable, and a new trait must be added both there and in keys.
 */
#include "OndrixKit/Parsing/Elements/Accessibility/AccessibilityTraitsProperty.h"

#include "OndrixKit/Parsing/Encoding/EncodingContext.h"
#include "OndrixKit/Parsing/Properties/Primitive/StructureValue.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include <string_view>

namespace ondrix {

namespace {

// The attribute word serves twice, as the name looked up in the node and as the option name in the
// newer Swift form; the constant is used only for Swift 4.0.
struct Trait {
    std::string_view attribute;
    std::string_view constant;
};

// In bit order: bit n is the trait at index n.
constexpr Trait traitTable[] = {
    {"button", "UIAccessibilityTraitButton"},
    {"image", "UIAccessibilityTraitImage"},
    {"staticText", "UIAccessibilityTraitStaticText"},
    {"searchField", "UIAccessibilityTraitSearchField"},
    {"playsSound", "UIAccessibilityTraitPlaysSound"},
    {"keyboardKey", "UIAccessibilityTraitKeyboardKey"},
    {"summaryElement", "UIAccessibilityTraitSummaryElement"},
    {"notEnabled", "UIAccessibilityTraitNotEnabled"},
    {"updatesFrequently", "UIAccessibilityTraitUpdatesFrequently"},
    {"startsMediaSession", "UIAccessibilityTraitStartsMediaSession"},
    {"adjustable", "UIAccessibilityTraitAdjustable"},
    {"allowsDirectInteraction", "UIAccessibilityTraitAllowsDirectInteraction"},
    {"causesPageTurn", "UIAccessibilityTraitCausesPageTurn"},
    {"header", "UIAccessibilityTraitHeader"},
    {"link", "UIAccessibilityTraitLink"},
    {"selected", "UIAccessibilityTraitSelected"},
};

// The accepted keys, in the order of the attribute enumeration.
constexpr std::string_view keys[] = {
    "adjustable", "selected",          "notEnabled", "causesPageTurn",          "header",
    "keyboardKey", "link",             "startsMediaSession", "button",          "image",
    "summaryElement", "staticText",    "allowsDirectInteraction", "updatesFrequently", "playsSound",
    "searchField",
};

}  // namespace

std::vector<AttributeType> AccessibilityTraitsProperty::acceptedKeys() const
{
    // The braces select the vector's range constructor, since pointers to string_view do not
    // convert to AttributeType; each key is converted on the way.
    return {std::begin(keys), std::end(keys)};
}

void AccessibilityTraitsProperty::didValidate()
{
    KeyedElementProperty::didValidate();
    // Starting from zero keeps bits of an earlier validation or of the setter from mixing with
    // what the node says.
    accessibilityTraits_ = 0;
    for (std::size_t bit = 0; bit < std::size(traitTable); ++bit) {
        const std::string_view* text = node()->attributes().find(traitTable[bit].attribute);
        // An absent attribute and one that isYes rejects both leave the bit clear. With button and
        // header on, bits 0 and 13 are set and the mask is 1 + 8192 = 8193.
        if (text && isYes(*text))
            accessibilityTraits_ |= AccessibilityTraits(1) << bit;
    }
    if (accessibilityTraits_ == 0)
        clearTrait(*this, PropertyTraits::isEncodableProperty);
}

SourceCode AccessibilityTraitsProperty::value(const EncodingContext& context)
{
    std::vector<std::string> names;
    std::vector<SourceCode> constants;
    // Going through the table by bit makes the output independent of the attribute order in the
    // document; bits beyond the table are ignored.
    for (std::size_t bit = 0; bit < std::size(traitTable); ++bit) {
        if (!(accessibilityTraits_ & (AccessibilityTraits(1) << bit)))
            continue;
        names.emplace_back(traitTable[bit].attribute);
        constants.push_back(SourceCode::systemClassName(std::string(traitTable[bit].constant)));
    }
    // Reached when value is called on an empty mask even though the property is no longer
    // encodable; the result is still a valid empty set.
    if (names.empty())
        return SourceCode::expand("[]");
    // Only exactly 4.0.0 takes the constants. The mask 8193 then gives UIAccessibilityTraitButton
    // | UIAccessibilityTraitHeader.
    if (context.swiftVersion() != SwiftVersion::v4_0_0)
        return enumerationList(names);
    return joined(constants, SourceCode::space() + SourceCode::symbol("|", SourceCode::SymbolID::verticalLine) +
                                 SourceCode::space());
}

}  // namespace ondrix
