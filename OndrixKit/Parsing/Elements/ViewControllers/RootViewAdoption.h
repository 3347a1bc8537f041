#pragma once
// The steps by which view controllers of both toolkits make a root view keyed "view" their own.

#include "OndrixKit/Parsing/Elements/Base/Element.h"
#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Encoding/Context/FileUnitContext.h"

#include <memory>

namespace ondrix {

class ViewElement;

// Appends the controller's first layout guides to the root's properties (once, however often it runs) and
// names the root as the first item of each root constraint that names none.
void adoptLayoutOfRootView(const Element& controller, ViewElement& root);

// Moves each T below the root whose variable is the controller's own member to its customized name.
template <class T>
void renameDescendantsNamedLike(const Element& root, const Variable& member, FileUnitContext& context)
{
    for (const auto& element : root.recursiveElements()) {
        const auto object = modelCast<T>(element);
        if (!object || !(object->variable() == member))
            continue;
        object->setDefaultVariableName(object->customizedVariableID());
        context.registerElement(object);
    }
}

}  // namespace ondrix
