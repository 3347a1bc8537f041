#pragma once
// The "tabView" tag: an NSTabView that declares one variable per item and adds each with
// "addTabViewItem". Each item declares its own view ("tabViewItemView") and assigns it to its "view".

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"

namespace ondrix {

class StringProperty;
class TabViewItemElement;
class TabViewItemsElement;

class TabViewElement : public AKViewElement {
public:
    using AKViewElement::AKViewElement;

    // The "initialItem" attribute; never written.
    const std::shared_ptr<StringProperty>& initialItem() const { return initialItem_; }
    const std::shared_ptr<TabViewItemsElement>& tabViewItems() const { return tabViewItems_; }

    std::string systemClassName() const override { return "NSTabView"; }
    std::string defaultTypeID() const override { return "TabView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // "font" keyed "font"; the rest as views share them.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // A TabViewElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

private:
    std::shared_ptr<StringProperty> initialItem_;
    std::shared_ptr<TabViewItemsElement> tabViewItems_;
};

// The view encoding, then "addTabViewItem" for every item, in document order.
class TabViewElementEncoder : public ViewElementEncoder {
public:
    TabViewElementEncoder(std::shared_ptr<TabViewElement> element, GeneratorContext& context);

    void encode() override;
};

class TabViewItemsElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    std::vector<std::shared_ptr<TabViewItemElement>> items() const { return elementsFor<TabViewItemElement>(); }

    // "tabViewItem" only.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

class TabViewItemElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    // The last "view" child; none without one.
    const std::shared_ptr<AKViewElement>& view() const { return view_; }
    // Never written as a statement; the initializer uses it.
    const std::shared_ptr<StringProperty>& identifier() const { return identifier_; }
    const std::shared_ptr<StringProperty>& label() const { return label_; }

    std::string systemClassName() const override { return "NSTabViewItem"; }
    std::string defaultTypeID() const override { return "TabViewItem"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // A "view" child becomes the item's view, unsized and without an autoresizing mask.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // A TabViewItemInitializer.
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;
    // A TabViewItemElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // The view is named by the item, not registered.
    void didProcess() override;

private:
    std::shared_ptr<AKViewElement> view_;
    std::shared_ptr<StringProperty> identifier_;
    std::shared_ptr<StringProperty> label_;
};

// Names the view "<item>View", encodes the item, then "tabViewItem.view = tabViewItemView".
class TabViewItemElementEncoder : public ObjectElementEncoder {
public:
    TabViewItemElementEncoder(std::shared_ptr<TabViewItemElement> element, GeneratorContext& context);

    void encode() override;
};

// "NSTabViewItem(identifier: "x")" with an identifier, the plain object initializer without one.
class TabViewItemInitializer : public EncodingInitializer {
public:
    TabViewItemInitializer(std::shared_ptr<TabViewItemElement> element, const EncodingContext& context,
                           std::shared_ptr<StringProperty> identifier);

    SourceIdentityPtr id() const override;

private:
    std::shared_ptr<StringProperty> identifier_;
};

}  // namespace ondrix
