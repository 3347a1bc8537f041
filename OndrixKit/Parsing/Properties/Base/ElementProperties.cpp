// The members of Element that read its properties' traits and errors. The element sits beneath the
// property and knows it only by name, so they are defined here, beside Property.

#include "OndrixKit/Parsing/Elements/Base/Element.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include <algorithm>

namespace ondrix {

std::vector<std::shared_ptr<Property>> Element::encodableProperties() const
{
    std::vector<std::shared_ptr<Property>> result;
    for (const auto& property : properties_) {
        if (property->traits().isEncodable())
            result.push_back(property);
    }
    return result;
}

std::vector<std::shared_ptr<const PropertyInfo>> Element::propertiesInfos() const
{
    return {properties_.begin(), properties_.end()};
}

std::vector<OndrixError> Element::allProcessingErrors() const
{
    std::vector<OndrixError> result = errors_.processing();
    for (const auto& property : properties_)
        result.insert(result.end(), property->processingErrors().begin(), property->processingErrors().end());
    return result;
}

std::vector<OndrixError> Element::allEncodingErrors() const
{
    std::vector<OndrixError> result = errors_.encoding();
    for (const auto& property : properties_)
        result.insert(result.end(), property->encodingErrors().begin(), property->encodingErrors().end());
    return result;
}

bool Element::hasErrors() const
{
    if (!errors_.encoding().empty() || !errors_.processing().empty())
        return true;
    return std::any_of(properties_.begin(), properties_.end(), [](const auto& property) {
        return !property->encodingErrors().empty() || !property->processingErrors().empty();
    });
}

void Element::clearAllEncodingErrors()
{
    // clear() keeps the capacity.
    clearEncodingErrors();
    for (const auto& property : properties_)
        property->clearEncodingErrors();
}

}  // namespace ondrix
