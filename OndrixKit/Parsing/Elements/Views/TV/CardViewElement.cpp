/*
 * Adds a background colour and an owned content view to the lockup view. While the document is
 * read, elementForKeyedNode keeps the content view it makes; when code is written, the encoder
 * names that view through the card and then runs the control's encoding.
 */
#include "OndrixKit/Parsing/Elements/Views/TV/CardViewElement.h"

#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/Views/Visual Effects/UKVisualEffectViewElement.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"

namespace ondrix {

namespace {

constexpr KeyedRow cardColorRows[] = {
    {"color", "cardBackgroundColor", keyedOf<ColorProperty>},
};

}  // namespace

void CardViewElement::CardContentView::didProcess()
{
    UKViewElement::didProcess();
    UK::adoptOwnedView(*this, false);
}

std::string CardViewElement::systemClassName() const
{
    return classOnAppleTV("TVCardView");
}

std::shared_ptr<Property> CardViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto color = propertyFromTable(cardColorRows, *this, node, key))
        return color;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> CardViewElement::elementForKeyedNode(const NodeRef& node, const std::string& key)
{
    // The tag decides here, not the key. The element is both stored for the encoder and returned
    // to the caller; a later node with this tag would replace the stored one.
    if (node->tag().name() == "tvCardContentView") {
        contentView_ = makeElement<CardContentView>(node, context());
        return contentView_;
    }
    return ViewElement::elementForKeyedNode(node, key);
}

std::shared_ptr<ElementEncoderType> CardViewElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<CardViewEncoder>(std::static_pointer_cast<CardViewElement>(shared_from_this()), context);
}

CardViewEncoder::CardViewEncoder(std::shared_ptr<CardViewElement> element, GeneratorContext& context)
    : UKControlElementEncoder(std::move(element), context)
{
}

void CardViewEncoder::encode()
{
    const auto card = elementAs<CardViewElement>();
    // The name must be set before the base encodes, so that code written there already uses it. A
    // card without a content view skips this.
    if (const auto& content = card->contentView())
        content->setVariable(UK::ownedContentView(*card));
    UKControlElementEncoder::encode();
}

}  // namespace ondrix
