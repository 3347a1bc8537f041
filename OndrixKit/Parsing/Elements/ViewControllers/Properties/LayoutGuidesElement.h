#pragma once
// The <layoutGuides> child of a view controller: each "viewControllerLayoutGuide" in it becomes a
// ViewControllerLayoutGuideProperty, which constraints name as items. Writes no code.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Document/LayoutGuideHolder.h"

namespace ondrix {

class LayoutGuidesElement : public NonEncodableElement, public LayoutGuideHolder {
public:
    using NonEncodableElement::NonEncodableElement;

    std::vector<Guide> layoutGuides() const override;

    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
};

}  // namespace ondrix
