#pragma once
// What an element and a property ask of the document they belong to: its target runtime, the registry that
// keeps each element as it is processed, and a word whenever one gains a property or a child. The
// document's context implements it; the element and the property hold it, so that they need not see the
// document's look-ups above them.

#include "OndrixKit/Parsing/Elements/Base/TargetRuntime.h"

#include <cstdint>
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

    // How many processing errors the elements and properties of the context have recorded: while there are
    // none, every list of them is empty and a walk that gathers them can be left out.
    std::uint64_t processingErrorCount() const { return processingErrorCount_; }
    void noteProcessingError() { ++processingErrorCount_; }

protected:
    ElementContext() = default;
    ElementContext(const ElementContext&) = delete;
    ElementContext& operator=(const ElementContext&) = delete;

private:
    std::uint64_t processingErrorCount_ = 0;
};

}  // namespace ondrix
