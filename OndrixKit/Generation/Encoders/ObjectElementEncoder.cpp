/*
 * Encodes an object through the base encoder, then adds its variable declaration to the generator
 * context, unless the object is the root or defines no variable.
 */
#include "OndrixKit/Generation/Encoders/ObjectElementEncoder.h"

#include "OndrixKit/Generation/Context/GeneratorContext.h"
#include "OndrixKit/Generation/Context/VariableTpl.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

namespace ondrix {

ObjectElementEncoder::ObjectElementEncoder(std::shared_ptr<ObjectElement> element, GeneratorContext& context)
    : ElementEncoder(std::move(element), context)
{
}

void ObjectElementEncoder::encode()
{
    // Runs before the check, so elements without a declaration are encoded too.
    ElementEncoder::encode();
    const auto traits = element()->traits();
    if (!traits.contains(ElementTraits::definesVariable) || traits.contains(ElementTraits::isRoot))
        return;
    auto object = elementAs<ObjectElement>();
    context().addVariables({std::make_shared<VariableTpl>(object, object->accessLevel())});
}

}  // namespace ondrix
