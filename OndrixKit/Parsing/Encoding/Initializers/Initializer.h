#pragma once
// The expression that creates an element's object in generated code: the right-hand side of its
// variable declaration, or the super call of the generated class's own constructor.

#include "OndrixKit/Parsing/Encoding/Availability.h"
#include "OndrixKit/Parsing/Encoding/SourceIdentity.h"

#include <memory>

namespace ondrix {

class Element;
class EncodingContext;

class InitializerType {
public:
    virtual ~InitializerType() = default;

    // The creating expression as one generated line.
    virtual SourceIdentityPtr id() const = 0;
    // The availability check the expression needs, if any.
    virtual AvailabilityPtr availability() const = 0;
};

using InitializerPtr = std::shared_ptr<InitializerType>;

class Initializer : public InitializerType {
public:
    // The context is the run's settings and outlives the initializer.
    Initializer(std::shared_ptr<Element> element, const EncodingContext& context);

    // An empty line of no node.
    SourceIdentityPtr id() const override;
    AvailabilityPtr availability() const override { return nullptr; }

    const std::shared_ptr<Element>& element() const { return element_; }
    // The element as the class it was made for; the constructor of the subclass guarantees it.
    template <class E>
    std::shared_ptr<E> elementAs() const { return std::static_pointer_cast<E>(element_); }
    const EncodingContext& context() const { return context_; }

private:
    std::shared_ptr<Element> element_;
    const EncodingContext& context_;
};

}  // namespace ondrix
