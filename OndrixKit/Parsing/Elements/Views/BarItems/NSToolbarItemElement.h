#pragma once
// An item of an AppKit toolbar: declared as "NSToolbarItem(itemIdentifier: NSToolbarItem.Identifier("…"))"
// in the toolbar's class, followed by its settings and, for an item with a custom view, the view's code
// and "toolbarItem.view = toolbarItemSearchField".

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

namespace ondrix {

class NSToolbarItemElement : public ObjectElement {
public:
    // "visibilityPriority": NSToolbarItem.VisibilityPriority(n).
    class VisibilityPriorityPropety : public AttributeProperty {
    public:
        VisibilityPriorityPropety(const Element& element, std::string value, const AttributeType& attribute);

        // A text that is not a number is recorded as unableToEncode and gives an empty value.
        SourceCode value(const EncodingContext& context) override;
        using AttributeProperty::value;
    };

    using ObjectElement::ObjectElement;

    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }
    const std::shared_ptr<StringProperty>& implicitItemIdentifier() const { return implicitItemIdentifier_; }
    const std::shared_ptr<StringProperty>& explicitItemIdentifier() const { return explicitItemIdentifier_; }
    // The custom view: the child whose key is "view".
    const std::shared_ptr<Element>& view() const { return view_; }

    std::string systemClassName() const override { return "NSToolbarItem"; }
    std::string defaultTypeID() const override { return "ToolbarItem"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // "minSize" and "maxSize" sizes.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;

    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;
    // Names the custom view after the item: toolbarItem and searchField give toolbarItemSearchField. A view
    // already so named keeps its name.
    void prepareVariable() override;

protected:
    // Hands the catalog to the item's images, which then need macOS 11.0.
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> catalog_;
    std::shared_ptr<StringProperty> implicitItemIdentifier_;
    std::shared_ptr<StringProperty> explicitItemIdentifier_;
    std::shared_ptr<Element> view_;
    std::optional<Variable> viewVariable_;
};

}  // namespace ondrix
