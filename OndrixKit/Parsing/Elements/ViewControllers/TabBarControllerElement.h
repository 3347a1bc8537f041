#pragma once
// The "tabBarController" of UIKit documents: a UITabBarController whose tab bar is written on its own
// "tabBar". Attributes and initializers are those of every controller.

#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/UKGenericControllerElement.h"

namespace ondrix {

class TabBarElement;

class TabBarControllerElement : public UKGenericControllerElement {
public:
    using UKGenericControllerElement::UKGenericControllerElement;

    // The last "tabBar" child.
    const std::shared_ptr<TabBarElement>& tabBar() const { return tabBar_; }
    virtual void setTabBar(std::shared_ptr<TabBarElement> bar) { tabBar_ = std::move(bar); }

    std::string systemClassName() const override { return "UITabBarController"; }
    std::string defaultTypeID() const override { return "TabBarController"; }

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // Writes the bar through the controller's own member, then prepares as a controller, so the bar is
    // not registered as a variable.
    void prepare(FileUnitContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

private:
    std::shared_ptr<TabBarElement> tabBar_;
};

// The generic controller encoding, with the constructors of the element.
class TabBarControllerElementEncoder : public GenericControllerElementEncoder {
public:
    TabBarControllerElementEncoder(std::shared_ptr<TabBarControllerElement> element, GeneratorContext& context);
};

}  // namespace ondrix
