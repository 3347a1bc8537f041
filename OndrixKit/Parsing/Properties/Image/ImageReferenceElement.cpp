/*
 * Gathers the attributes of one tag as typed properties and joins them into a single image
 * property. While the tag is read, propertyForAttribute keeps one property for each name it knows;
 * didProcess then hands the catalog, rendering mode and symbol scale to the image, and a valid key
 * sets its expression. makeEncoder later produces code from the image alone, so whatever
 * didProcess does not pass on has no effect on the output.
 */
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"

#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

namespace ondrix {

namespace {

// Stores a new property of kind T in the field, replacing an earlier one, and returns it.
template <class T, class... Arguments>
std::shared_ptr<Property> stored(std::shared_ptr<T>& field, Arguments&&... arguments)
{
    // The field and the caller share one object, so didProcess works on the same property that was
    // returned here.
    field = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    return field;
}

}  // namespace

std::shared_ptr<Property> ImageReferenceElement::propertyForAttribute(const AttributeType& attribute,
                                                                      const std::string& value)
{
    const auto& name = attribute.attributeName();
    if (name == "renderingMode")
        return stored(renderingMode_, *this, value, attribute);
    if (name == "symbolScale")
        return stored(symbolScale_, *this, value, attribute);
    if (name == "key")
        return stored(key_, *this, value, attribute);
    if (name == "image")
        return stored(image_, *this, value, attribute);
    if (name == "catalog")
        return stored(catalog_, *this, value, attribute);
    if (name == "variableValue")
        return stored(variableValue_, *this, value, attribute);
    return TransientPropertyElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> ImageReferenceElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "hierarchicalColors")
        return makeElement<NonProcessibleElement>(node, context());
    return TransientPropertyElement::elementForNode(node);
}

void ImageReferenceElement::didProcess()
{
    TransientPropertyElement::didProcess();
    if (!image_)
        return;
    // Each of these three is null when its attribute was absent, and is passed on as such.
    image_->setCatalog(catalog_);
    image_->setRenderingMode(renderingMode_);
    image_->setSymbolScale(symbolScale_);
    if (!key_)
        return;
    // The key is written as a member name; a text that is none cannot reach the output.
    if (!isPlainIdentifier(key_->value())) {
        // A key such as "my-icon" ends here because of its hyphen: the error is recorded and the
        // image keeps the expression it had.
        key_->addProcessingError(OndrixError::Kind::UnexpectedValue{"key", key_->value()},
                                 "OndrixKit/Parsing/Properties/Image/ImageReferenceElement", 70);
        return;
    }
    image_->setExpression(Property::Expression::property(key_->value()));
}

std::shared_ptr<PropertyEncoderType> ImageReferenceElement::makeEncoder(const EncodingContext& context)
{
    // The lambda holds the context by reference, so the context has to outlive the encoder.
    // shared_from_this needs the element to be owned by a shared_ptr already.
    return std::make_shared<BlockPropertyEncoder<ImageReferenceElement>>(
        context, std::static_pointer_cast<ImageReferenceElement>(shared_from_this()),
        [&context](const std::shared_ptr<ImageReferenceElement>& element) {
            return element->image_ ? element->image_->codeUnits(context) : std::vector<CodeUnitPtr>();
        });
}

}  // namespace ondrix
