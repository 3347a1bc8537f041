#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

#include "OndrixKit/Generation/Constructors/CodingConstructor.h"
#include "OndrixKit/Generation/Constructors/ViewConstructor.h"

namespace ondrix {

std::vector<std::shared_ptr<ConstructorType>> ViewElement::makeConstructors(const EncodingContext& context)
{
    auto view = std::make_shared<ViewConstructor>(Constructor::Configuration::custom, context);
    view->setAccessLevel(AccessLevel::internal);
    auto coding =
        std::make_shared<CodingConstructor>(context, traits().contains(ElementTraits::hasFailableCodingInitializer));
    coding->setAccessLevel(AccessLevel::internal);
    return {view, coding};
}

}  // namespace ondrix
