#pragma once
// One "userDefinedRuntimeAttribute": a key path and a typed value, written as
// `setValue(<value>, forKeyPath: "<key path>")`. Structured values live in child tags.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Encoding/SourceCode.h"

namespace ondrix {

class BoolProperty;
class EncodingContext;
class NonEncodableAttributeProperty;

class UserDefinedRuntimeAttributeElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    const std::shared_ptr<NonEncodableAttributeProperty>& type() const { return type_; }
    const std::shared_ptr<NonEncodableAttributeProperty>& keyPath() const { return keyPath_; }
    const std::shared_ptr<NonEncodableAttributeProperty>& value() const { return value_; }
    const std::shared_ptr<BoolProperty>& localized() const { return localized_; }

    // The statement. An entry whose type, key path or value is missing or unusable records the problem as
    // an encoding error and leaves the failing part empty; callers mark that line as erroneous.
    SourceCode statementCode(const EncodingContext& context);

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // Keyed "color", "size", "integer", "range" and "real" children.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // "point" children, with or without a key.
    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
    // Keyed "rect" children.
    std::shared_ptr<Element> elementForKeyedNode(const NodeRef& node, const std::string& key) override;

private:
    // The value expression for the type; none after recording why it cannot be made.
    std::optional<SourceCode> valueCode(const std::string& type, const EncodingContext& context);

    std::shared_ptr<NonEncodableAttributeProperty> type_;
    std::shared_ptr<NonEncodableAttributeProperty> keyPath_;
    std::shared_ptr<NonEncodableAttributeProperty> value_;
    std::shared_ptr<BoolProperty> localized_;
};

}  // namespace ondrix
