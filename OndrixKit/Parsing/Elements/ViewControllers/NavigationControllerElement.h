#pragma once
// The "navigationController" of UIKit documents: a UINavigationController whose navigation bar and
// toolbar are written on its own "navigationBar" and "toolbar". The generated class redeclares
// "init(nibName:bundle:)" without the set-up calls and "init(rootViewController:)" with them.

#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/UKGenericControllerElement.h"

namespace ondrix {

class NavigationBarElement;
class ToolBarElement;

class NavigationControllerElement : public UKGenericControllerElement {
public:
    using UKGenericControllerElement::UKGenericControllerElement;

    // The last "navigationBar" child; earlier ones stay children.
    const std::shared_ptr<NavigationBarElement>& navigationBar() const { return navigationBar_; }
    virtual void setNavigationBar(std::shared_ptr<NavigationBarElement> bar) { navigationBar_ = std::move(bar); }
    // The last "toolbar" child.
    const std::shared_ptr<ToolBarElement>& toolbar() const { return toolbar_; }
    virtual void setToolbar(std::shared_ptr<ToolBarElement> toolbar) { toolbar_ = std::move(toolbar); }

    std::string systemClassName() const override { return "UINavigationController"; }
    std::string defaultTypeID() const override { return "NavigationController"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // Prepares as a controller, then writes the bars through the controller's own members.
    void prepare(FileUnitContext& context) override;
    // "convenience init()", "init(nibName:bundle:)", "init(rootViewController:)", the coding initializer.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

private:
    std::shared_ptr<NavigationBarElement> navigationBar_;
    std::shared_ptr<ToolBarElement> toolbar_;
};

// The generic controller encoding, with the constructors of the element.
class NavigationControllerElementEncoder : public GenericControllerElementEncoder {
public:
    NavigationControllerElementEncoder(std::shared_ptr<NavigationControllerElement> element, GeneratorContext& context);
};

}  // namespace ondrix
