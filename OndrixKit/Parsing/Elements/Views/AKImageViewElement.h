#pragma once
// The AppKit image view: a control whose image and its look live in its "imageCell".

#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"

namespace ondrix {

class AKImageViewElement : public AKControlElement {
public:
    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSImageView"; }
    std::string defaultTypeID() const override { return "ImageView"; }

    // "color" keyed "contentTintColor", written on the control; other keyed children as every view's.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // Adopts an "imageCell" child as the control's cell.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

}  // namespace ondrix
