#pragma once
// Controllers and objects of a named type from storyboards and nibs.

#include "AppKitQt/NSStoryboard.h"
#include "vynRuntime/Abort.h"
#include "vynTypes/TypeName.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qo {

// Stops the process when the controller is not of the type: the caller names the right one.
template <class Controller>
std::shared_ptr<Controller> instantiateController(const NSStoryboard& storyboard, const std::string& identifier)
{
    std::shared_ptr<NSObject> controller = storyboard.instantiateControllerWithIdentifier(identifier);
    auto typed = std::dynamic_pointer_cast<Controller>(controller);
    if (!typed) fatalError("Unexpected type: " + (controller ? controller->description() : std::string("nil")));
    return typed;
}
// Stops the process when there is no initial controller or it is of another type.
template <class Controller>
std::shared_ptr<Controller> instantiateInitialController(const NSStoryboard& storyboard)
{
    auto typed = std::dynamic_pointer_cast<Controller>(storyboard.instantiateInitialController());
    if (!typed) fatalError("");
    return typed;
}

// Empty when instantiation fails.
std::vector<std::shared_ptr<NSObject>> topLevelObjects(const NSNib& nib, const NSObject* owner = nullptr);

class NSNibError : public std::runtime_error {
public:
    enum class Kind { unableToFindInstance };
    // The type looked for.
    explicit NSNibError(std::string typeName)
        : std::runtime_error("unableToFindInstance(" + typeName + ")"), typeName_(std::move(typeName)) {}

    Kind kind() const { return Kind::unableToFindInstance; }
    const std::string& typeName() const { return typeName_; }

private:
    std::string typeName_;
};

// The first top-level object of the type; throws NSNibError when there is none.
template <class Object>
std::shared_ptr<Object> instantiate(const NSNib& nib, const NSObject* owner = nullptr)
{
    for (const auto& object : topLevelObjects(nib, owner))
        if (auto typed = std::dynamic_pointer_cast<Object>(object)) return typed;
    throw NSNibError(typeName<Object>());
}

}  // namespace qo
