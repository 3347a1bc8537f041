#pragma once
// The "connections" child of an object or placeholder: its actions, outlets, outlet collections, segues
// and bindings. It writes no code itself; controls write its actions' target-action code.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Document/OutletHolder.h"
#include "OndrixKit/Parsing/Elements/View/ViewConnections.h"

#include <vector>

namespace ondrix {

class ActionProperty;
class GeneratorContext;
class ModuleElement;
class ObjectElement;

class ConnectionsElement : public NonEncodableElement, public OutletHolder, public ViewConnections {
public:
    using NonEncodableElement::NonEncodableElement;

    std::vector<Outlet> outlets() const override;

    // In document order.
    const std::vector<std::shared_ptr<ActionProperty>>& actions() const { return actions_; }
    std::vector<std::shared_ptr<ActionProperty>>& actions() { return actions_; }
    void setActions(std::vector<std::shared_ptr<ActionProperty>> actions) { actions_ = std::move(actions); }

    // The owner; set by it after the connections are read.
    std::shared_ptr<ModuleElement> parent() const { return parent_.lock(); }
    void setParent(const std::shared_ptr<ModuleElement>& parent) { parent_ = parent; }

    // The target-action code of every action, in document order; `fileObjectID` names the object the file
    // generates, which an AppKit action aimed at it targets as self.
    std::vector<CodeUnitPtr> targetActionCode(std::string_view fileObjectID = {}) const;
    std::vector<std::string> outletCollectionDestinations(std::string_view property) const override;

    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

private:
    std::vector<std::shared_ptr<ActionProperty>> actions_;
    std::weak_ptr<ModuleElement> parent_;
};

// The extra statements of the controls of both toolkits: the target-action code of the object's
// connections in the file of the context, none without connections.
std::vector<CodeUnitPtr> targetActionCode(const ObjectElement& object, const GeneratorContext& context);

}  // namespace ondrix
