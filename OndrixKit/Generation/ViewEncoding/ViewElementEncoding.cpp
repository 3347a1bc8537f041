/*
 * Supplies a view's encoder, handing it shared ownership of the view, which must therefore already
 * belong to a shared_ptr.
 */
#include "OndrixKit/Generation/ViewEncoding/ViewElementEncoder.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

namespace ondrix {

std::shared_ptr<ElementEncoderType> ViewElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<ViewElementEncoder>(std::static_pointer_cast<ViewElement>(shared_from_this()), context);
}

}  // namespace ondrix
