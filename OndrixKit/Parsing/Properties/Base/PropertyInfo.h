#pragma once
// The read-only view of a property for code outside the property framework (the XML preview).

#include "OndrixKit/Parsing/Elements/Base/OndrixError.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTraits.h"

#include <optional>
#include <string>
#include <vector>

namespace ondrix {

class PropertyInfo {
public:
    virtual ~PropertyInfo() = default;

    virtual std::optional<std::string> attributeID() const = 0;
    virtual std::string nodeID() const = 0;
    virtual PropertyTraits traits() const = 0;
    virtual const std::vector<OndrixError>& processingErrors() const = 0;
    virtual const std::vector<OndrixError>& encodingErrors() const = 0;
    bool hasErrors() const { return !processingErrors().empty() || !encodingErrors().empty(); }
};

}  // namespace ondrix
