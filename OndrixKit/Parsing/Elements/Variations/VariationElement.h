#pragma once
// A "variation" child: values that apply only under the trait conditions of its key. Its encoder
// returns the element's statements as groups under those conditions, for the trait-change method.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Variations/Variation.h"
#include "OndrixKit/Parsing/Elements/View/ViewEncodingPart.h"

#include <string>
#include <vector>

namespace ondrix {

class StringProperty;

class VariationElement : public NonEncodableElement, public ViewEncodingPart {
public:
    using NonEncodableElement::NonEncodableElement;

    // "default" until a key other than "default" is read.
    const std::string& key() const { return key_; }
    void setKey(std::string key) { key_ = std::move(key); }
    // From the "key" attribute; not encodable.
    const std::shared_ptr<StringProperty>& keyProperty() const { return keyProperty_; }
    void setKeyProperty(std::shared_ptr<StringProperty> property) { keyProperty_ = std::move(property); }
    // The conditions parsed from the key.
    const std::vector<std::shared_ptr<const Variation>>& variations() const { return variations_; }
    void setVariations(std::vector<std::shared_ptr<const Variation>> variations) { variations_ = std::move(variations); }
    // The references excluded by the "constraints" masks, in child order: constraints not installed
    // under this variation.
    std::vector<std::string> excludedConstraints() const;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // A VariationElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;
    // Under the view's variable (as the class itself for the root view), the statement groups of the
    // encoder; none for a variation with a "constraints" mask, which the constraint encoder writes.
    void encodeFor(const ViewElement& view, GeneratorContext& context) override;

protected:
    // Reads the key: missedKey without one, one error per unreadable part.
    void didProcess() override;

private:
    std::string key_ = "default";
    std::shared_ptr<StringProperty> keyProperty_;
    std::vector<std::shared_ptr<const Variation>> variations_;
};

}  // namespace ondrix
