/*
 * Runs the shared element encoding first and then, for a non-root element with the definesVariable
 * trait, gives the context one variable template built from the object and its access level.
 */
#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Encoding/Context/VariableTpl.h"

namespace ondrix {

ObjectElementEncoder::ObjectElementEncoder(std::shared_ptr<ObjectElement> element, GeneratorContext& context)
    : ElementEncoder(std::move(element), context)
{
}

void ObjectElementEncoder::encode()
{
    ElementEncoder::encode();
    const auto traits = element()->traits();
    // A root is left out even when it has definesVariable.
    if (!traits.contains(ElementTraits::definesVariable) || traits.contains(ElementTraits::isRoot))
        return;
    auto object = elementAs<ObjectElement>();
    context().addVariables({std::make_shared<VariableTpl>(object, object->accessLevel())});
}

}  // namespace ondrix
