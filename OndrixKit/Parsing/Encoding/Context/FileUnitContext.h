#pragma once
// What the element tree of a file registers while it prepares: modules to import, objects to name,
// views whose constraints are encoded.

#include <memory>
#include <string>

namespace ondrix {

class ObjectElement;
class ViewElement;

class FileUnitContext {
public:
    virtual ~FileUnitContext() = default;

    // Files the element under its type identifier and names the variables of all elements of that type.
    virtual void registerElement(const std::shared_ptr<ObjectElement>& element) = 0;
    // The same view registered twice is listed twice.
    virtual void registerConstraintsOf(const std::shared_ptr<ViewElement>& view) = 0;
    // A module name already present changes nothing.
    virtual void addModule(const std::string& name) = 0;
};

}  // namespace ondrix
