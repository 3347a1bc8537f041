#pragma once
// Cocoa bindings and array controllers of AppKit documents: read and checked, never generated.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"

namespace ondrix {

// A "binding" child of a connections tag; its options dictionary is accepted unread.
class BindingElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

// An "arrayController" of the document's objects; its declared keys are accepted unread.
class ArrayControllerElement : public NonEncodableElement {
public:
    class DeclaredKeysElement : public NonProcessibleElement {
    public:
        using NonProcessibleElement::NonProcessibleElement;
    };

    using NonEncodableElement::NonEncodableElement;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

}  // namespace ondrix
