#pragma once
// The AppKit toolbar, generated as an NSToolbar subclass of its own wherever it sits. The items of its
// allowed list are declared in that class; those of the default list are references to them. A toolbar
// takes its items from its delegate, so the class is its own: it gives the allowed items, and the default
// ones in the document's order. Its window creates it (AKWindowElement).

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

namespace ondrix {

class NSToolbarItemElement;

class NSToolbarElement : public ObjectElement {
public:
    // "allowedToolbarItems": its items are encoded.
    class AllowedToolbarItemsElement : public EncodableElement {
    public:
        using EncodableElement::EncodableElement;

        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    };

    // "defaultToolbarItems": read, never encoded.
    class DefaultToolbarItemsElement : public NonEncodableElement {
    public:
        using NonEncodableElement::NonEncodableElement;

        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    };

    using ObjectElement::ObjectElement;

    const std::shared_ptr<StringProperty>& implicitIdentifier() const { return implicitIdentifier_; }
    const std::shared_ptr<StringProperty>& explicitIdentifier() const { return explicitIdentifier_; }

    // The items of the allowed list that are encoded, in document order.
    std::vector<std::shared_ptr<NSToolbarItemElement>> allowedItems() const;
    // The allowed items the default list refers to, in its order; a reference to no allowed item is left out.
    std::vector<std::shared_ptr<NSToolbarItemElement>> defaultItems() const;
    // "NSToolbarDelegate" when the toolbar has allowed items.
    std::vector<std::string> adoptedProtocols() const override;

    std::string systemClassName() const override { return "NSToolbar"; }
    std::string defaultTypeID() const override { return "Toolbar"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // The canvas location, kept unwritten.
    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // "init()" calling "super.init(identifier:)" with the document's identifier, then the set-up, so the
    // class's items are made.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    // Hands the constructors to the file when the toolbar is its class.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // Adds definesFileUnit.
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> implicitIdentifier_;
    std::shared_ptr<StringProperty> explicitIdentifier_;
};

}  // namespace ondrix
