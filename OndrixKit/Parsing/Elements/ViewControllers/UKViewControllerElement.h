#pragma once
// The "viewController" of UIKit documents: every child tag is offered to the element factory first, and
// the first view among the children becomes the controller's root view.

#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"

namespace ondrix {

class ViewElement;

class UKViewControllerElement : public GenericControllerElement {
public:
    using GenericControllerElement::GenericControllerElement;

    // The first child element that is a view; none without one.
    const std::shared_ptr<ViewElement>& view() const { return view_; }

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    void didProcess() override;

private:
    std::shared_ptr<ViewElement> view_;
};

}  // namespace ondrix
