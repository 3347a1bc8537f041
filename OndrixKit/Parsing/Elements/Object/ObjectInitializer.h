#pragma once
// The initializer of an interface object, "Name()" of its custom or platform class, and the base of the
// element families' own initializers.

#include "OndrixKit/Parsing/Encoding/Initializers/Initializer.h"

#include <memory>
#include <string>
#include <utility>

namespace ondrix {

class ObjectElement;

// "Name()" for the object's custom class, or else its platform class.
class ObjectInitializer : public Initializer {
public:
    ObjectInitializer(std::shared_ptr<ObjectElement> element, const EncodingContext& context);

    std::string nodeID() const;
    // The custom class with true, or the platform class with false.
    std::pair<std::string, bool> className() const;
    SourceIdentityPtr id() const override;
};

// The base of the element families' own initializers.
class EncodingInitializer : public ObjectInitializer {
public:
    using ObjectInitializer::ObjectInitializer;
};

}  // namespace ondrix
