#pragma once
// The <layoutGuides> child of a view controller: each "viewControllerLayoutGuide" in it becomes a
// ViewControllerLayoutGuideProperty, which constraints name as items. Writes no code.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"

namespace ondrix {

class LayoutGuidesElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
};

}  // namespace ondrix
