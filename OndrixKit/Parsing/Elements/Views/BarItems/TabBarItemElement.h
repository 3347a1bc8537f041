#pragma once
// A "tabBarItem": a bar item with a tag, a badge, a selected image and a system item, made as
// "UITabBarItem(tabBarSystemItem: .favorites, tag: 2)" when it has a system item.

#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/BarItemElement.h"

namespace ondrix {

class IntProperty;

class TabBarItemElement : public BarItemElement {
public:
    // "systemItem": read by the initializer, never assigned.
    class SystemItemProperty : public EnumerationProperty {
    public:
        SystemItemProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    using BarItemElement::BarItemElement;

    const std::shared_ptr<IntProperty>& tag() const { return tag_; }

    std::string defaultTypeID() const override { return "TabBarItem"; }
    // "UITabBarItem" on iOS and tvOS; the current super class elsewhere.
    std::string systemClassName() const override;
    // True when the item is declared with the system-item initializer, which carries the tag.
    bool usesSystemItemInitializer() const;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;
    // The tag of an item made with its system item goes into the initializer, on every generation.
    void prepare(FileUnitContext& context) override;

private:
    std::shared_ptr<IntProperty> tag_;
};

class UITabBarItemInitializer : public ObjectInitializer {
public:
    UITabBarItemInitializer(std::shared_ptr<TabBarItemElement> element, const EncodingContext& context);

    // A refused system item gives the object form, marked.
    SourceIdentityPtr id() const override;
};

}  // namespace ondrix
