/*
 * Maps the appearance name of an AppKit view or window to an enumeration case and wraps it in an
 * NSAppearance expression. The mapping is done in the constructor, so a name outside the table is
 * found on reading, before value() is called.
 */
#include "OndrixKit/Parsing/Elements/View/Properties/AppearanceTypeProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::array appearances = {Row{"aqua", "aqua"}, Row{"darkAqua", "darkAqua"}};
// A value outside the table is reported where the window first read it, as it always has been.
constexpr EnumerationProperty::Table appearanceTable{appearances, "OndrixKit/Parsing/Elements/Windows/AKWindowElement",
                                                     40, EnumerationProperty::Miss::unableToEncodeEnumeration};

}  // namespace

AppearanceTypeProperty::AppearanceTypeProperty(const Element& element, std::string value,
                                               const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute, "appearance")
{
    mapValue(appearanceTable);
}

// The base supplies only the case, which becomes the argument: "darkAqua" gives
// NSAppearance(named: .darkAqua).
SourceCode AppearanceTypeProperty::value(const EncodingContext& context)
{
    return SourceCode::expand("[*]([*]: [*])", {SourceCode::systemClassName("NSAppearance"),
                                                 SourceCode::argumentLabel("named"), EnumerationProperty::value(context)});
}

}  // namespace ondrix
