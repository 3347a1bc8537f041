// The members of Element that the file context reads and calls.

#include "OndrixKit/Generation/Context/FileUnitContext.h"
#include "OndrixKit/Parsing/Elements/Base/Element.h"
#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"

namespace ondrix {

const Variable& Element::variable() const {
    // Made on the first request, so an element that was given no variable still has a default one
    // to refer to.
    if (!variable_) variable_ = Variable();
    return *variable_;
}

SourceCode Element::variableExpression() const {
    // Members of the root are written without a receiver; for another element whose variable is
    // coded `label` the result is `label.`
    if (traits().contains(ElementTraits::isRoot)) return SourceCode::empty();
    return SourceCode::expand("[*].", {variable().code()});
}

void Element::prepare(FileUnitContext& context) {
    // clear() keeps the capacity.
    clearEncodingErrors();
    for (const auto& property : properties()) property->clearEncodingErrors();
    for (const auto& module : modules()) context.addModule(module.name);
    if (traits().contains(ElementTraits::definesVariable | ElementTraits::performContextRegistration)) {
        // An element that does not cast to ObjectElement is passed over. This comes before the
        // recursion below, so a parent is registered ahead of its children.
        if (auto object = modelCast<ObjectElement>(shared_from_this())) context.registerElement(object);
    }
    for (const auto& element : encodableElements()) element->prepare(context);
}

}  // namespace ondrix
