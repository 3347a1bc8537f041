/*
 * Reads the attributes of an AVKit player view controller and writes its video gravity in the form
 * the target Swift version expects. Attributes go through a small table first and then to the
 * generic UIKit controller. A gravity is translated once, when its property is constructed, and
 * the stored case name is what encoding uses later. An unknown gravity records an error but still
 * leaves a usable case name.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/AVPlayerViewControllerElement.h"

#include "OndrixKit/Parsing/Encoding/EncodingContext.h"
#include "OndrixKit/Parsing/Encoding/FallbackUnits.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

namespace {

// Several spellings may lead to one case: "AVLayerVideoGravityResize" and "resize" both give
// "resize". The comparison is exact, including letter case.
constexpr struct {
    std::string_view text;
    std::string_view gravity;
} gravities[] = {
    {"AVLayerVideoGravityResizeAspect", "resizeAspect"},
    {"AVLayerVideoGravityResizeAspectFill", "resizeAspectFill"},
    {"resizeAspectFill", "resizeAspectFill"},
    {"AVLayerVideoGravityResize", "resize"},
    {"resize", "resize"},
};

constexpr AttributeRow playerRows[] = {
    {"showsPlaybackControls", attributeOf<BoolProperty>},
    {"videoGravity", attributeOf<AVPlayerViewControllerElement::VideoGravityProperty>},
};

}  // namespace

AVPlayerViewControllerElement::VideoGravityProperty::VideoGravityProperty(const Element& element, std::string value,
                                                                          const AttributeType& attribute)
    : StringProperty(element, std::move(value), attribute)
{
    for (const auto& gravity : gravities) {
        // The comparison reads the stored value, because the constructor's parameter has already
        // been moved into the base class.
        if (gravity.text == this->value()) {
            enumValue_ = gravity.gravity;
            return;
        }
    }
    // Reached only when no row matched. The member then keeps its initial "resize", so the error
    // does not leave the property without a case.
    addProcessingError(OndrixError::Kind::UnableToEncodeEnumeration{attribute, this->value()},
                       "OndrixKit/Parsing/Elements/ViewControllers/AVPlayerViewControllerElement", __LINE__);
}

SourceCode AVPlayerViewControllerElement::VideoGravityProperty::value(const EncodingContext& context)
{
    const auto gravity = SourceCode::enumerationValue(enumValue_);
    // Only Swift 4.0 takes the longer form. With "resizeAspect" it reads
    // "AVLayerVideoGravity.resizeAspect.rawValue", while other versions get the bare case.
    if (context.swiftVersion() != SwiftVersion::v4_0_0)
        return gravity;
    return SourceCode::systemClassName("AVLayerVideoGravity") + gravity + SourceCode::dot() +
           SourceCode::variableName("rawValue");
}

std::vector<CodeUnitPtr> AVPlayerViewControllerElement::VideoGravityProperty::codeUnits(const EncodingContext& context)
{
    return fallbackUnits(StringProperty::codeUnits(context));
}

std::shared_ptr<Property> AVPlayerViewControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                            const std::string& value)
{
    if (auto property = propertyFromTable(playerRows, *this, attribute, value))
        return property;
    return UKGenericControllerElement::propertyForAttribute(attribute, value);
}

void AVPlayerViewControllerElement::didProcess()
{
    UKGenericControllerElement::didProcess();
    // The module is added once the inherited processing has finished, whether or not any player
    // attribute is present, since the class itself comes from AVKit.
    modules().push_back(Module::AVKit);
}

}  // namespace ondrix
