/*
 * Writes a button state's image as one call, setImage or setBackgroundImage, naming the state. An
 * image attribute of the state encodes itself; an imageReference child instead keeps its image
 * aside and, when encoded, copies its own settings onto it before asking it for the same call.
 * StateElement must have handed over the state by then.
 */
#include "OndrixKit/Parsing/Elements/Controls/Button/ButtonImageProperty.h"

#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

std::vector<CodeUnitPtr> ButtonImageProperty::codeUnits(const EncodingContext& context)
{
    const auto call = StateElement::stateCall(isBackground_ ? "setBackgroundImage" : "setImage", value(context), "for",
                                              state_);
    return {codeUnitFor(call, availability())};
}

std::shared_ptr<Property> ButtonImageReferenceElement::propertyForAttribute(const AttributeType& attribute,
                                                                            const std::string& value)
{
    if (attribute.attributeName() != "image")
        return ImageReferenceElement::propertyForAttribute(attribute, value);
    buttonImage_ = std::make_shared<ButtonImageProperty>(*this, value, attribute);
    return buttonImage_;
}

std::shared_ptr<PropertyEncoderType> ButtonImageReferenceElement::makeEncoder(const EncodingContext& context)
{
    // The block holds the context by reference, so the encoder must run while that context lives.
    return std::make_shared<BlockPropertyEncoder<ButtonImageReferenceElement>>(
        context, std::static_pointer_cast<ButtonImageReferenceElement>(shared_from_this()),
        [&context](const std::shared_ptr<ButtonImageReferenceElement>& element) -> std::vector<CodeUnitPtr> {
            const auto& image = element->buttonImage_;
            if (!image)
                return {};
            image->setCatalog(element->catalog());
            // A reference without a key counts as the plain image and gives setImage.
            image->setIsBackground(element->key() && element->key()->value() == "backgroundImage");
            image->setState(element->stateID_);
            image->setRenderingMode(element->renderingMode());
            image->setSymbolScale(element->symbolScale());
            return image->codeUnits(context);
        });
}

}  // namespace ondrix
