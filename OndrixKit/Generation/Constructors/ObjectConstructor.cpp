/*
 * Writes an `init()` around the line of the element's own initializer, which is encoded in the
 * constructor's context and set in by indent(2). The element is used without a check and must not
 * be null.
 */
#include "OndrixKit/Generation/Constructors/ObjectConstructor.h"

#include "OndrixKit/Generation/Encoders/Initializer.h"
#include "OndrixKit/Parsing/Elements/Base/Element.h"

namespace ondrix {

ObjectConstructor::ObjectConstructor(std::shared_ptr<Element> element, const EncodingContext& context)
    : Constructor(Configuration::custom, context), element_(std::move(element))
{
}

std::vector<SourceIdentityPtr> ObjectConstructor::encode() const
{
    return linesAround(SourceCode::expand("init() {"), element_->makeInitializer(context())->id()->prepending(indent(2)));
}

}  // namespace ondrix
