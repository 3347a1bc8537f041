// The code-side helpers of Element.

#include "OndrixKit/Generation/Constructors/ConstructorType.h"
#include "OndrixKit/Generation/Encoders/ElementEncoder.h"
#include "OndrixKit/Generation/Encoders/Initializer.h"
#include "OndrixKit/Generation/Encoders/PropertyEncoder.h"
#include "OndrixKit/Parsing/Elements/Base/Element.h"

namespace ondrix {

// shared_from_this() needs an element already owned by a shared_ptr, so this factory and the two
// others that use it cannot be called from a constructor.
std::shared_ptr<PropertyEncoderType> Element::makeEncoder(const EncodingContext& context)
{
    return std::make_shared<PropertyEncoder>(context, shared_from_this());
}

std::shared_ptr<InitializerType> Element::makeInitializer(const EncodingContext& context)
{
    return std::make_shared<Initializer>(shared_from_this(), context);
}

// The empty list adds nothing when it is passed on to addConstructors().
std::vector<std::shared_ptr<ConstructorType>> Element::makeConstructors(const EncodingContext&)
{
    return {};
}

// The context is not const because encoding writes to it, as ObjectElementEncoder does with its
// variables.
std::shared_ptr<ElementEncoderType> Element::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<ElementEncoder>(shared_from_this(), context);
}

std::vector<CodeUnitPtr> Element::additionalCodeUnits()
{
    return {};
}

std::vector<CodeUnitPtr> Element::leadingCodeUnits()
{
    return {};
}

}  // namespace ondrix
