#pragma once
// A <mask> child of a view's size-class variation: the objects the variation includes or excludes, by
// identifier. With the key "constraints" its exclusions are the constraints not installed in that size
// class. Writes no code.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

#include <memory>
#include <string>

namespace ondrix {

class NonEncodableAttributeProperty;

class MaskElement : public NonEncodableElement {
public:
    // An "exclude" or "include" tag: the identifier of the object it refers to, "" until read.
    class ReferenceProperty : public NonEncodableElementProperty {
    public:
        using NonEncodableElementProperty::NonEncodableElementProperty;

        const std::string& reference() const { return reference_; }
        bool processAttribute(const AttributeType& attribute, const std::string& value) override;

    private:
        std::string reference_;
    };

    class ExcludeProperty : public ReferenceProperty {
    public:
        using ReferenceProperty::ReferenceProperty;
    };

    class IncludeProperty : public ReferenceProperty {
    public:
        using ReferenceProperty::ReferenceProperty;
    };

    using NonEncodableElement::NonEncodableElement;

    // The mask's "key" text, such as "constraints".
    const std::shared_ptr<NonEncodableAttributeProperty>& key() const { return key_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;

private:
    std::shared_ptr<NonEncodableAttributeProperty> key_;
};

}  // namespace ondrix
