/*
 * Collects the resizing flags of a mask child into an option set and writes them as a list of
 * member names. didValidate fills the set from the node's attributes, and value() later walks the
 * same bit table to choose AppKit or UIKit names by the document's runtime.
 */
#include "OndrixKit/Parsing/Elements/View/Properties/AutoresizingMaskProperty.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Properties/Primitive/StructureValue.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"


#include <array>
#include <string_view>

namespace ondrix {

namespace {

// One flag: its attribute, its bit in the set and its name in each toolkit. The bits must stay
// distinct powers of two, or two flags could not be told apart.
struct MaskBit {
    std::string_view attribute;
    AutoresizingMaskProperty::AutoresizingMask::RawValue bit;
    std::string_view appKitMember;
    std::string_view uiKitMember;
};

// In bit order, which is also the order of the written members.
constexpr std::array<MaskBit, 6> maskBits{{
    {"flexibleMinX", 1, "minXMargin", "flexibleLeftMargin"},
    {"widthSizable", 2, "width", "flexibleWidth"},
    {"flexibleMaxX", 4, "maxXMargin", "flexibleRightMargin"},
    {"flexibleMinY", 8, "minYMargin", "flexibleTopMargin"},
    {"heightSizable", 16, "height", "flexibleHeight"},
    {"flexibleMaxY", 32, "maxYMargin", "flexibleBottomMargin"},
}};

}  // namespace

std::vector<AttributeType> AutoresizingMaskProperty::acceptedKeys() const
{
    return {"flexibleMinX", "flexibleMinY", "widthSizable", "heightSizable", "flexibleMaxX", "flexibleMaxY"};
}

void AutoresizingMaskProperty::didValidate()
{
    KeyedElementProperty::didValidate();
    for (const MaskBit& bit : maskBits) {
        const auto text = node()->attributes().value(bit.attribute);
        // An absent attribute counts as not set. With widthSizable and heightSizable on, the set
        // holds 2 and 16, so its raw value is 18.
        if (text && isYes(*text))
            mask_.insert(AutoresizingMask(bit.bit));
    }
    // Without a flag there is nothing to assign, so the property drops out of the written code.
    if (mask_.isEmpty())
        clearTrait(*this, PropertyTraits::isEncodableProperty);
}

SourceCode AutoresizingMaskProperty::value(const EncodingContext&)
{
    const TargetRuntime runtime = context()->runtime();
    std::vector<std::string> members;
    for (const MaskBit& bit : maskBits) {
        // The set 2 and 16 gives "width" and "height" on macOS, "flexibleWidth" and
        // "flexibleHeight" on the UIKit runtimes. For wOS no member is added.
        if (mask_.contains(AutoresizingMask(bit.bit)) && runtime != TargetRuntime::wOS)
            members.emplace_back(runtime == TargetRuntime::macOS ? bit.appKitMember : bit.uiKitMember);
    }
    return enumerationList(members);
}

}  // namespace ondrix
