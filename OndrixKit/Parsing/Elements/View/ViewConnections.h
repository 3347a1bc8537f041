#pragma once
// A "connections" child as a view reads it: which objects its outlet collections of a name point at. The
// connections element implements it, so that a view finds its first connections child among its children
// and reads it without their class.

#include <string>
#include <string_view>
#include <vector>

namespace ondrix {

class ViewConnections {
public:
    virtual ~ViewConnections() = default;

    // The destinations of the outlet collections whose property is the name, in document order.
    virtual std::vector<std::string> outletCollectionDestinations(std::string_view property) const = 0;
};

}  // namespace ondrix
