#pragma once
// The "splitViewController" of AppKit documents: an NSSplitViewController whose split view keyed
// "splitView" is its own "splitView", and whose split view items are declared and configured.

#include "OndrixKit/Parsing/Elements/ViewControllers/AKViewControllerElement.h"

namespace ondrix {

class SplitViewItemsElement;

namespace AK {

class SplitViewControllerElement : public AKViewControllerElement {
public:
    using AKViewControllerElement::AKViewControllerElement;

    const std::shared_ptr<SplitViewItemsElement>& splitViewItems() const { return splitViewItems_; }

    std::string systemClassName() const override { return "NSSplitViewController"; }
    std::string defaultTypeID() const override { return "SplitViewController"; }

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // The plain controller encoder: no "loadView".
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // Takes the split view keyed "splitView" as the controller's own.
    void didProcess() override;

private:
    std::shared_ptr<SplitViewItemsElement> splitViewItems_;
};

}  // namespace AK

}  // namespace ondrix
