#pragma once
// The "tabViewController" tag: an NSTabViewController whose tab view keyed "tabView" is its own
// "tabView". Its own "tabViewItems" list is accepted and not read.

#include "OndrixKit/Parsing/Elements/ViewControllers/AKViewControllerElement.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"

namespace ondrix {

class TabViewControllerElement : public AKViewControllerElement {
public:
    // "transitionOptions = [.crossfade, .allowUserInteraction]".
    class TransitionOptions : public FlagSetProperty {
    public:
        TransitionOptions(const Element& element, NodeRef node, const std::string& key,
                          std::optional<std::string> name = std::nullopt);
    };

    using AKViewControllerElement::AKViewControllerElement;

    std::string systemClassName() const override { return "NSTabViewController"; }
    std::string defaultTypeID() const override { return "TabViewController"; }

    // Its own attributes, then those of every controller; a view controller's hook is not used.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // "viewControllerTransitionOptions" keyed "transitionOptions", then the freeform size.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // The plain controller encoder: no "loadView".
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // Takes the tab view keyed "tabView" as the controller's own.
    void didProcess() override;
};

}  // namespace ondrix
