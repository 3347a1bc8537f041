/*
 * Writes the parameterless initializer of a class whose super line comes from its element, and
 * pairs it with the archiving initializer.
 */
#include "OndrixKit/Parsing/Encoding/Constructors/ObjectConstructor.h"

#include "OndrixKit/Parsing/Elements/Base/Element.h"
#include "OndrixKit/Parsing/Encoding/Constructors/CodingConstructor.h"
#include "OndrixKit/Parsing/Encoding/Initializers/Initializer.h"

namespace ondrix {

ObjectConstructor::ObjectConstructor(std::shared_ptr<Element> element, const EncodingContext& context)
    : Constructor(Configuration::custom, context), element_(std::move(element))
{
}

std::vector<SourceIdentityPtr> ObjectConstructor::encode() const
{
    // The element is asked for its initializer on each encode, so element_ must not be null. The
    // two levels of indent are put on here because linesAround adds none to the super line.
    return linesAround(SourceCode::expand("init() {"), element_->makeInitializer(context())->id()->prepending(indent(2)));
}

std::vector<std::shared_ptr<ConstructorType>> objectConstructors(const std::shared_ptr<Element>& element,
                                                                 const EncodingContext& context)
{
    // The trait is read once here; a later change of the element's traits does not reach the
    // CodingConstructor.
    const bool isFailable = element->traits().contains(ElementTraits::hasFailableCodingInitializer);
    return {std::make_shared<ObjectConstructor>(element, context), std::make_shared<CodingConstructor>(context, isFailable)};
}

}  // namespace ondrix
