#pragma once
// The "userDefinedRuntimeAttributes" child of a view, controller, window or bar item: its entries in
// document order, written by its encoder as one group of statements sorted by text, on the owner's
// variable, or bare when the owner is the generated class.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Encoding/Encoders/ElementEncoder.h"

namespace ondrix {

class UserDefinedRuntimeAttributeElement;

class UserDefinedRuntimeAttributesElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    // A list read from the node whose statements go on the owner's variable; owners' child hooks call it.
    static std::shared_ptr<UserDefinedRuntimeAttributesElement> make(const NodeRef& node, Element& owner);

    const std::vector<std::shared_ptr<UserDefinedRuntimeAttributeElement>>& runtimeAttributes() const
    {
        return runtimeAttributes_;
    }
    // The element whose variable the statements are written on; none for a list made on its own.
    std::shared_ptr<Element> owner() const { return owner_.lock(); }
    void setOwner(const std::shared_ptr<Element>& owner) { owner_ = owner; }

    // "userDefinedRuntimeAttribute" children; other tags are unclaimed.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // A UserDefinedRuntimeAttributesElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

private:
    std::vector<std::shared_ptr<UserDefinedRuntimeAttributeElement>> runtimeAttributes_;
    std::weak_ptr<Element> owner_;
};

// One statement per entry, stably sorted by text, then qualified with the owner's variable; an entry that
// failed is kept and marked as erroneous.
class UserDefinedRuntimeAttributesElementEncoder : public ElementEncoder {
public:
    UserDefinedRuntimeAttributesElementEncoder(std::shared_ptr<UserDefinedRuntimeAttributesElement> element,
                                               GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix
