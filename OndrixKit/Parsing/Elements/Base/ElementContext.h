#pragma once
// What an element and a property ask of the document they belong to: its target runtime, the registry that
// keeps each element as it is processed, and a word whenever one gains a property or a child. The
// document's context implements it; the element and the property hold it, so that they need not see the
// document's look-ups above them.

#include "OndrixKit/Parsing/Elements/Base/TargetRuntime.h"

#include <memory>

namespace ondrix {

class Element;

class ElementContext {
public:
    virtual ~ElementContext() = default;

    virtual TargetRuntime runtime() const = 0;
    virtual void registerElement(std::shared_ptr<Element> element) = 0;
    // Something that the look-ups read has changed.
    virtual void noteChange() = 0;

protected:
    ElementContext() = default;
    ElementContext(const ElementContext&) = delete;
    ElementContext& operator=(const ElementContext&) = delete;
};

}  // namespace ondrix
