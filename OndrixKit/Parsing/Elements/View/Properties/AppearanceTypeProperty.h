#pragma once
// "appearanceType" of an AppKit view or window: "aqua" or "darkAqua", assigned to `appearance` as
// NSAppearance(named: .case).

#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

class AppearanceTypeProperty : public EnumerationProperty {
public:
    AppearanceTypeProperty(const Element& element, std::string value, const AttributeType& attribute);

    SourceCode value(const EncodingContext& context) override;
    using AttributeProperty::value;
};

}  // namespace ondrix
