#pragma once
// The "splitViewItems" of an AppKit split view controller and each "splitViewItem": an NSSplitViewItem
// declared with a new plain view controller ("NSSplitViewItem(sidebarWithViewController: NSViewController())")
// and configured, never added to the controller.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

#include <optional>

namespace ondrix {

class BoolProperty;
class LayoutPriorityProperty;
class SplitViewItemElement;

class SplitViewItemsElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    std::vector<std::shared_ptr<SplitViewItemElement>> items() const { return elementsFor<SplitViewItemElement>(); }

    // "splitViewItem" only.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

// The item's "behavior": read by the initializer, never a statement of its own.
class SplitViewItemBehaviourProperty : public EnumerationProperty {
public:
    enum class Behavior { sidebar, contentList };

    SplitViewItemBehaviourProperty(const Element& element, std::string value, const AttributeType& attribute);

    const std::optional<Behavior>& behavior() const { return behavior_; }

private:
    std::optional<Behavior> behavior_;
};

class SplitViewItemElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    const std::shared_ptr<BoolProperty>& canCollapse() const { return canCollapse_; }
    const std::shared_ptr<BoolProperty>& collapsed() const { return collapsed_; }
    const std::shared_ptr<SplitViewItemBehaviourProperty>& behavior() const { return behavior_; }
    const std::shared_ptr<EnumerationProperty>& separatorStyle() const { return separatorStyle_; }
    const std::shared_ptr<LayoutPriorityProperty>& holdingPriority() const { return holdingPriority_; }

    std::string systemClassName() const override { return "NSSplitViewItem"; }
    std::string defaultTypeID() const override { return "SplitViewItem"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // A SplitViewItemInitializer.
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;

private:
    std::shared_ptr<BoolProperty> canCollapse_;
    std::shared_ptr<BoolProperty> collapsed_;
    std::shared_ptr<SplitViewItemBehaviourProperty> behavior_;
    std::shared_ptr<EnumerationProperty> separatorStyle_;
    std::shared_ptr<LayoutPriorityProperty> holdingPriority_;
};

// "NSSplitViewItem(viewController: NSViewController())", the label chosen by the item's behaviour.
class SplitViewItemInitializer : public EncodingInitializer {
public:
    SplitViewItemInitializer(std::shared_ptr<SplitViewItemElement> element, const EncodingContext& context);

    SourceIdentityPtr id() const override;
};

}  // namespace ondrix
