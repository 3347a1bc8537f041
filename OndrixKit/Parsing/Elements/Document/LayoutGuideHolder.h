#pragma once
// What the document's context reads of the layout guides of a controller, beneath the family that makes
// them: each guide with the identifier that constraints name it by and its instance name. The
// "layoutGuides" child of a view controller implements it.

#include <memory>
#include <string>
#include <vector>

namespace ondrix {

class ViewControllerLayoutGuideProperty;

class LayoutGuideHolder {
public:
    struct Guide {
        std::shared_ptr<ViewControllerLayoutGuideProperty> guide;
        std::string id;
        // "" for a guide of a type without one.
        std::string instanceName;
    };

    // In document order.
    virtual std::vector<Guide> layoutGuides() const = 0;

protected:
    LayoutGuideHolder() = default;
    virtual ~LayoutGuideHolder() = default;
};

}  // namespace ondrix
