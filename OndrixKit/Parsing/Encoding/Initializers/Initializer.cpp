/*
 * Keeps a shared hold on the element and supplies an empty creating line that a subclass can
 * override.
 */
#include "OndrixKit/Parsing/Encoding/Initializers/Initializer.h"

#include "OndrixKit/Parsing/Elements/Base/Element.h"

namespace ondrix {

Initializer::Initializer(std::shared_ptr<Element> element, const EncodingContext& context)
    : element_(std::move(element)), context_(context)
{
}

SourceIdentityPtr Initializer::id() const
{
    return SourceIdentity::make("", SourceCode::empty());
}

}  // namespace ondrix
