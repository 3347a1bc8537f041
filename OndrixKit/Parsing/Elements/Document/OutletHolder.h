#pragma once
// What the document's context reads of the outlets of an object or placeholder, beneath the family that
// makes them: each outlet with the identifier of the object it names and the property it fills. The
// "connections" child of the owner implements it.

#include <memory>
#include <string>
#include <vector>

namespace ondrix {

class OutletProperty;

class OutletHolder {
public:
    struct Outlet {
        std::shared_ptr<OutletProperty> outlet;
        std::string destination;
        std::string property;
    };

    // In document order.
    virtual std::vector<Outlet> outlets() const = 0;

protected:
    OutletHolder() = default;
    virtual ~OutletHolder() = default;
};

}  // namespace ondrix
