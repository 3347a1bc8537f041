#pragma once
// What every element of one document shares: the target runtime and the registry of its elements.

#include "OndrixKit/Parsing/Elements/Document/TargetRuntime.h"

#include <memory>
#include <string>
#include <vector>

namespace ondrix {

class Element;
class OutletProperty;

class DocumentContext {
public:
    explicit DocumentContext(TargetRuntime runtime) : runtime_(runtime) {}
    DocumentContext(const DocumentContext&) = delete;
    DocumentContext& operator=(const DocumentContext&) = delete;

    TargetRuntime runtime() const { return runtime_; }

    // Registered elements in registration order: document order, each parent before its descendants.
    // The references are strong; the document element empties the registry when it goes away.
    const std::vector<std::shared_ptr<Element>>& elements() const { return elements_; }
    void registerElement(std::shared_ptr<Element> element) { elements_.push_back(std::move(element)); }
    void removeAllElements() { elements_.clear(); }

    // The registered instances of T or of its subclasses, in registry order.
    template <class T>
    std::vector<std::shared_ptr<T>> elementsOf() const
    {
        std::vector<std::shared_ptr<T>> result;
        for (const auto& element : elements_) {
            if (auto typed = std::dynamic_pointer_cast<T>(element))
                result.push_back(std::move(typed));
        }
        return result;
    }

    // The outlets of every placeholder's connections, then of every object's, in registry order.
    std::vector<std::shared_ptr<OutletProperty>> outlets() const;
    // The outlets whose destination is exactly the identifier.
    std::vector<std::shared_ptr<OutletProperty>> destinations(const std::string& objectID) const;
    std::shared_ptr<OutletProperty> destination(const std::string& objectID) const;

private:
    const TargetRuntime runtime_;
    std::vector<std::shared_ptr<Element>> elements_;
};

}  // namespace ondrix
