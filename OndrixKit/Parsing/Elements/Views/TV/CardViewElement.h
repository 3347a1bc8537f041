#pragma once
// The tvOS card view: a lockup view with a background colour and a content view that the card owns and
// generated code reaches through `contentView`.

#include "OndrixKit/Parsing/Elements/Views/TV/LockupViewElement.h"

namespace ondrix {

class CardViewElement : public LockupViewElement {
public:
    // The "tvCardContentView": no variable and no frame of its own.
    class CardContentView : public UKViewElement {
    public:
        using UKViewElement::UKViewElement;

    protected:
        void didProcess() override;
    };

    using LockupViewElement::LockupViewElement;

    const std::shared_ptr<CardContentView>& contentView() const { return contentView_; }

    // "TVCardView" on tvOS; the current super class elsewhere.
    std::string systemClassName() const override;
    std::string defaultTypeID() const override { return "CardView"; }

    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForKeyedNode(const NodeRef& node, const std::string& key) override;
    // A CardViewEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

private:
    std::shared_ptr<CardContentView> contentView_;
};

// Names the content view after the card's `contentView`, then encodes as a control.
class CardViewEncoder : public UKControlElementEncoder {
public:
    CardViewEncoder(std::shared_ptr<CardViewElement> element, GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix
