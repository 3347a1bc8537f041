#pragma once
// The base of the view controller elements of both toolkits: the storyboard and restoration identifiers,
// the title, the presentation flags and styles, the navigation and tab bar items, the toolbar items, the
// layout guides and the simulated metrics. Each controller is a file of its own, with "init()" calling
// the nib initializer and the coding initializer.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"

namespace ondrix {

class BoolProperty;
class StringProperty;

class GenericControllerElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    // The "navigationItem" child, written on the controller's own navigationItem.
    const std::shared_ptr<ObjectElement>& navigationItem() const { return navigationItem_; }
    virtual void setNavigationItem(std::shared_ptr<ObjectElement> item) { navigationItem_ = std::move(item); }
    // The "tabBarItem" child, written on the controller's own tabBarItem.
    const std::shared_ptr<ObjectElement>& tabBarItem() const { return tabBarItem_; }
    virtual void setTabBarItem(std::shared_ptr<ObjectElement> item) { tabBarItem_ = std::move(item); }
    const std::shared_ptr<BoolProperty>& useStoryboardIdentifierAsRestorationIdentifier() const
    {
        return useStoryboardIdentifierAsRestorationIdentifier_;
    }
    virtual void setUseStoryboardIdentifierAsRestorationIdentifier(std::shared_ptr<BoolProperty> property)
    {
        useStoryboardIdentifierAsRestorationIdentifier_ = std::move(property);
    }
    const std::shared_ptr<StringProperty>& restorationIdentifier() const { return restorationIdentifier_; }
    virtual void setRestorationIdentifier(std::shared_ptr<StringProperty> property)
    {
        restorationIdentifier_ = std::move(property);
    }
    // Written only as the restoration identifier, when the document asks for that.
    const std::shared_ptr<StringProperty>& storyboardIdentifier() const { return storyboardIdentifier_; }
    virtual void setStoryboardIdentifier(std::shared_ptr<StringProperty> property)
    {
        storyboardIdentifier_ = std::move(property);
    }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // A "size" with the key "freeformSize" is kept unwritten.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // A "point" child (the canvas location) is kept unwritten.
    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // Names the two items after the controller's members, then prepares as any object does.
    void prepare(FileUnitContext& context) override;
    // "init()" calling "super.init(nibName: nil, bundle: nil)", then the coding initializer.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

    // Into the view controllers of the objects container that holds it.
    void sortInto(TopLevelObjectLists& lists) override;

protected:
    // Adds definesFileUnit, keeps the two items undeclared and applies the storyboard identifier rule.
    void didProcess() override;

private:
    std::shared_ptr<ObjectElement> navigationItem_;
    std::shared_ptr<ObjectElement> tabBarItem_;
    std::shared_ptr<BoolProperty> useStoryboardIdentifierAsRestorationIdentifier_;
    std::shared_ptr<StringProperty> restorationIdentifier_;
    std::shared_ptr<StringProperty> storyboardIdentifier_;
};

// The base of the controller encoders: the object encoding, and always the controller's constructors.
class GenericControllerElementEncoder : public ObjectElementEncoder {
public:
    GenericControllerElementEncoder(std::shared_ptr<GenericControllerElement> element, GeneratorContext& context);

    std::vector<std::shared_ptr<ConstructorType>> constructors() override;
};

}  // namespace ondrix
