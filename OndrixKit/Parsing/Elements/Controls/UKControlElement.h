#pragma once
// The base of every UIKit control: the state flags, the content alignments, the primary-action menu
// switch and the tool tip; and its encoder, which follows the control's property statements with one
// target-action registration per action connection.

#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"

namespace ondrix {

class UKControlElement : public UKViewElement {
public:
    using UKViewElement::UKViewElement;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // A UKControlElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;
};

class UKControlElementEncoder : public ViewElementEncoder {
public:
    UKControlElementEncoder(std::shared_ptr<UKControlElement> element, GeneratorContext& context);

    // The target-action code of the control's actions, in document order.
    std::vector<CodeUnitPtr> extraStatements() override;
};

}  // namespace ondrix
