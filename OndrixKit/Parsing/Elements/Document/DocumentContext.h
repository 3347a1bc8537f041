#pragma once
// What every element of one document shares: the target runtime, the registry of its elements and the
// look-ups over it. Elements and properties hold it as their ElementContext; DocumentContext::of() gives
// the layers from the document up its look-ups.

#include "OndrixKit/Parsing/Elements/Base/ElementContext.h"
#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ondrix {

class Element;
class GestureRecognizerElement;
class ObjectElement;
class OutletProperty;
class ViewControllerLayoutGuideProperty;

class DocumentContext final : public ElementContext {
public:
    explicit DocumentContext(TargetRuntime runtime);
    ~DocumentContext() override;

    // The context of an element as the document's; std::bad_cast for a context of another kind.
    static DocumentContext& of(const Element& element);

    TargetRuntime runtime() const override { return runtime_; }

    // Registered elements in registration order: document order, each parent before its descendants.
    // The references are strong; the document element empties the registry when it goes away.
    const std::vector<std::shared_ptr<Element>>& elements() const { return elements_; }
    void registerElement(std::shared_ptr<Element> element) override
    {
        elements_.push_back(std::move(element));
        noteChange();
    }
    // Empties the registry and the indexes over it: both hold elements, which hold this context.
    void removeAllElements();
    // The look-ups below answer from indexes over the registry, rebuilt on first use after a change. The
    // processing passes call this whenever an element gains a property or a child, so that an answer given
    // while they run equals a scan of the document as it stands; code that changes elements, identifiers or
    // outlets of a registered element in another way calls it too.
    void noteChange() override { ++revision_; }

    // The registered instances of T or of its subclasses, in registry order.
    template <class T>
    std::vector<std::shared_ptr<T>> elementsOf() const
    {
        std::vector<std::shared_ptr<T>> result;
        for (const auto& element : elements_) {
            if (auto typed = modelCast<T>(element))
                result.push_back(std::move(typed));
        }
        return result;
    }

    // The outlets of every placeholder's connections, then of every object's, in registry order.
    std::vector<std::shared_ptr<OutletProperty>> outlets() const;
    // The outlets whose destination is exactly the identifier, in the order of outlets().
    std::vector<std::shared_ptr<OutletProperty>> destinations(const std::string& objectID) const;
    std::shared_ptr<OutletProperty> destination(const std::string& objectID) const;
    // The property that destination(objectID) fills; none without an outlet to the identifier.
    std::optional<std::string> destinationProperty(const std::string& objectID) const;

    // The registered objects whose identifier ("" without one) is among the identifiers, in registry order.
    std::vector<std::shared_ptr<ObjectElement>> objects(const std::vector<std::string>& ids) const;
    std::vector<std::shared_ptr<GestureRecognizerElement>> gestureRecognizers() const;
    // The gesture recognizers among objects(ids).
    std::vector<std::shared_ptr<GestureRecognizerElement>> gestureRecognizers(const std::vector<std::string>& ids) const;
    // The first guide of a controller's "layoutGuides", in registry order, with the identifier and an
    // instance name; none without one.
    std::shared_ptr<ViewControllerLayoutGuideProperty> layoutGuide(const std::string& id) const;

private:
    struct Destination;
    struct Indexes;

    // The outlets to the identifier; null without one.
    const Destination* destinationOf(const std::string& objectID) const;

    const TargetRuntime runtime_;
    std::vector<std::shared_ptr<Element>> elements_;
    std::uint64_t revision_ = 0;
    const std::unique_ptr<Indexes> indexes_;
};

}  // namespace ondrix
