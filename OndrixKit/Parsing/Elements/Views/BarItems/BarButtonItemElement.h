#pragma once
// A "barButtonItem": made with its system item ("UIBarButtonItem(barButtonSystemItem: .add, target: nil,
// action: nil)") or plainly, set up with its own statements, then its trait variations and its menu.

#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"
#include "OndrixKit/Parsing/Elements/Variations/VariationElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/BarItemElement.h"

namespace ondrix {

class UIKitMenuElement;

class BarButtonItemElement : public BarItemElement {
public:
    // "systemItem": read by the initializer, never assigned.
    class SystemItemProperty : public EnumerationProperty {
    public:
        SystemItemProperty(const Element& element, std::string value, const AttributeType& attribute);
    };
    // "style": "plain" (the default) or "done".
    class StyleProperty : public EnumerationProperty {
    public:
        StyleProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    using BarItemElement::BarItemElement;

    // The role under which the parent holds the item; never written.
    const std::shared_ptr<AttributeProperty>& key() const { return key_; }
    // The "menu" child, also among the children.
    const std::shared_ptr<UIKitMenuElement>& menu() const { return menu_; }

    std::string defaultTypeID() const override { return "BarButtonItem"; }
    std::string systemClassName() const override { return "UIBarButtonItem"; }
    // "leftBarButtonItem" or "rightBarButtonItem" for an item of that key.
    std::string defaultVariableID() const override;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // Variations, the menu, then any tag the element factory knows (a custom view).
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

private:
    std::shared_ptr<AttributeProperty> key_;
    std::shared_ptr<UIKitMenuElement> menu_;
};

// The system-item form for an item with a system item; the object form otherwise.
class BarButtonItemInitializer : public EncodingInitializer {
public:
    BarButtonItemInitializer(std::shared_ptr<BarButtonItemElement> element, const EncodingContext& context);

    // A refused system item gives the object form, marked.
    SourceIdentityPtr id() const override;
};

// The object encoding with the menu for iOS 15.0 after the item's own lines, then the variations
// without masks.
class BarButtonItemElementEncoder : public ObjectElementEncoder {
public:
    BarButtonItemElementEncoder(std::shared_ptr<BarButtonItemElement> element, GeneratorContext& context);

    void encode() override;
    std::vector<CodeUnitPtr> extraStatements() override;
    void encodeVariations();
};

// A variation of a bar item; a bar button item's reads its tint colour only.
class BarItemVariationElement : public VariationElement {
public:
    using VariationElement::VariationElement;

    // "mask", then the children of every variation.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

class BarButtonItemVariationElement : public BarItemVariationElement {
public:
    using BarItemVariationElement::BarItemVariationElement;

    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
};

// The child hook of bar button item lists: a "barButtonItem" becomes a BarButtonItemElement.
std::shared_ptr<Element> barButtonItemListChild(const Element::NodeRef& node, const Element::ContextRef& context);

}  // namespace ondrix
