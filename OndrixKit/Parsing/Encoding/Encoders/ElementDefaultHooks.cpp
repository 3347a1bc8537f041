// The element's default code-side hooks. They make the generic pieces of this layer, which the element
// beneath it names only, so they are defined here rather than in Element.cpp.

#include "OndrixKit/Parsing/Elements/Base/Element.h"

#include "OndrixKit/Parsing/Encoding/Constructors/ConstructorType.h"
#include "OndrixKit/Parsing/Encoding/Encoders/ElementEncoder.h"
#include "OndrixKit/Parsing/Encoding/Initializers/Initializer.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"

namespace ondrix {

std::shared_ptr<PropertyEncoderType> Element::makeEncoder(const EncodingContext& context)
{
    return std::make_shared<PropertyEncoder>(context, shared_from_this());
}

std::shared_ptr<InitializerType> Element::makeInitializer(const EncodingContext& context)
{
    return std::make_shared<Initializer>(shared_from_this(), context);
}

std::vector<std::shared_ptr<ConstructorType>> Element::makeConstructors(const EncodingContext&)
{
    return {};
}

std::shared_ptr<ElementEncoderType> Element::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<ElementEncoder>(shared_from_this(), context);
}

}  // namespace ondrix
