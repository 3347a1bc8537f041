#pragma once
// Encoders of elements that stand for one property of their parent (a frame rectangle, an image
// reference, a cell merged into its control): their code units join the parent's property statements.

#include "OndrixKit/Parsing/Encoding/Availability.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ondrix {

class Element;
class EncodingContext;

class PropertyEncoderType {
public:
    virtual ~PropertyEncoderType() = default;

    // The units the parent adds to its property statements.
    virtual std::vector<CodeUnitPtr> encodeUnits() = 0;
    // The bare value, for callers that build their own statement around it.
    virtual SourceCode encodeValue() = 0;
};

using PropertyEncoderPtr = std::shared_ptr<PropertyEncoderType>;

class PropertyEncoder : public PropertyEncoderType {
public:
    // The context is the run's settings and outlives the encoder.
    PropertyEncoder(const EncodingContext& context, std::shared_ptr<Element> element);

    // When set, the unit is wrapped in that availability check.
    const AvailabilityPtr& availability() const { return availability_; }
    void setAvailability(AvailabilityPtr availability) { availability_ = std::move(availability); }

    // Empty in the base.
    SourceCode encodeValue() override;
    // The statement's code; encodeValue() in the base.
    virtual SourceCode code();
    // encodeUnit() alone.
    std::vector<CodeUnitPtr> encodeUnits() override;
    // code() as one line of the element's node, marked when the element or one of its properties has
    // encoding errors.
    virtual CodeUnitPtr encodeUnit();

    const EncodingContext& context() const { return context_; }
    const std::shared_ptr<Element>& element() const { return element_; }
    // The element as the class it was made for; the creator guarantees it.
    template <class T>
    std::shared_ptr<T> elementAs() const { return std::static_pointer_cast<T>(element_); }

private:
    const EncodingContext& context_;
    std::shared_ptr<Element> element_;
    AvailabilityPtr availability_;
};

// Assigns the value to a named property of the parent: "name = value".
class KeyedPropertyEncoder : public PropertyEncoder {
public:
    KeyedPropertyEncoder(const EncodingContext& context, std::shared_ptr<Element> element, std::string propertyName);

    const std::string& propertyName() const { return propertyName_; }
    SourceCode code() override;

private:
    std::string propertyName_;
};

// Units computed by a closure over the element; no availability is applied.
template <class T = Element>
class BlockPropertyEncoder : public PropertyEncoder {
public:
    using WorkItem = std::function<std::vector<CodeUnitPtr>(const std::shared_ptr<T>&)>;

    BlockPropertyEncoder(const EncodingContext& context, std::shared_ptr<T> element, WorkItem workItem)
        : PropertyEncoder(context, element), workItem_(std::move(workItem)) {}

    std::vector<CodeUnitPtr> encodeUnits() override { return workItem_(elementAs<T>()); }

private:
    WorkItem workItem_;
};

}  // namespace ondrix
