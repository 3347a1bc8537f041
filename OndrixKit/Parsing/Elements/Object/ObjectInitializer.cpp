/*
 * Builds the creation call of an object: className() picks the class and tells whether it is
 * custom, and id() uses that flag to encode the name and ties the call to the element's node ID.
 */
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

namespace ondrix {

ObjectInitializer::ObjectInitializer(std::shared_ptr<ObjectElement> element, const EncodingContext& context)
    : Initializer(std::move(element), context)
{
}

std::string ObjectInitializer::nodeID() const
{
    return element()->nodeID();
}

std::pair<std::string, bool> ObjectInitializer::className() const
{
    const auto object = elementAs<ObjectElement>();
    if (auto custom = object->instantiatedCustomClassName())
        return {*custom, true};
    return {object->superClass(), false};
}

SourceIdentityPtr ObjectInitializer::id() const
{
    const auto [name, isCustom] = className();
    // With no custom class and the superclass UIView, the call reads UIView().
    const auto nameCode = isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name);
    return SourceIdentity::make(nodeID(), SourceCode::expand("[*]()", {nameCode}));
}

}  // namespace ondrix
