#pragma once
// The AVKit player view controller: a UIKit controller that imports AVKit, with its playback controls
// switch and its video gravity.

#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/UKGenericControllerElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

class AVPlayerViewControllerElement : public UKGenericControllerElement {
public:
    // "videoGravity": the AVLayerVideoGravity constant names, and the short "resize" and
    // "resizeAspectFill"; anything else is refused and stays "resize".
    class VideoGravityProperty : public StringProperty {
    public:
        VideoGravityProperty(const Element& element, std::string value, const AttributeType& attribute);

        const std::string& enumValue() const { return enumValue_; }

        // The case; for Swift 4.0 the constant's raw value.
        SourceCode value(const EncodingContext& context) override;
        using StringProperty::value;
        // A refused gravity still writes "resize".
        std::vector<CodeUnitPtr> codeUnits(const EncodingContext& context) override;

    private:
        std::string enumValue_ = "resize";
    };

    using UKGenericControllerElement::UKGenericControllerElement;

    std::string systemClassName() const override { return defaultTypeID(); }
    std::string defaultTypeID() const override { return "AVPlayerViewController"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

protected:
    void didProcess() override;
};

}  // namespace ondrix
