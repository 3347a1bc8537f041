/*
 * Sorts the children of a connections tag into properties (actions, outlets, outlet collections)
 * and elements (segues, bindings), and answers queries over them. Actions are also kept in a list
 * of their own, from which the target-action code is built, whereas outlets and collections are
 * looked up among the properties by type. The free function at the end joins a control's
 * connections to the object its file generates.
 */
#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"

#include "OndrixKit/Parsing/Elements/Connections/ActionProperty.h"
#include "OndrixKit/Parsing/Elements/Connections/BindingElement.h"
#include "OndrixKit/Parsing/Elements/Connections/OutletProperty.h"
#include "OndrixKit/Parsing/Elements/Document/SegueElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"

namespace ondrix {

std::vector<CodeUnitPtr> ConnectionsElement::targetActionCode(std::string_view fileObjectID) const
{
    std::vector<CodeUnitPtr> units;
    for (const auto& action : actions_) {
        for (auto& unit : action->targetActionCode(fileObjectID))
            units.push_back(std::move(unit));
    }
    return units;
}

std::vector<std::string> ConnectionsElement::outletCollectionDestinations(std::string_view property) const
{
    std::vector<std::string> destinations;
    // Several children may share one property name, and each match adds its destination: with "a"
    // and "c" under "gestureRecognizers" and "b" under another name, asking for
    // "gestureRecognizers" yields "a" and "c".
    for (const auto& outlets : propertiesFor<OutletCollectionProperty>()) {
        if (outlets->property() == property)
            destinations.push_back(outlets->destination());
    }
    return destinations;
}

std::vector<OutletHolder::Outlet> ConnectionsElement::outlets() const
{
    std::vector<Outlet> outlets;
    // Members of outlet collections are not included, as OutletCollectionProperty does not derive
    // from OutletProperty.
    for (const auto& outlet : propertiesFor<OutletProperty>())
        outlets.push_back({outlet, outlet->destination(), outlet->property()});
    return outlets;
}

std::shared_ptr<Property> ConnectionsElement::propertyForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    if (tag == "action") {
        auto action = makeProperty<ActionProperty>(node, context());
        // The list and the caller share the same object, so what validation later stores in the
        // action is seen by targetActionCode. A second call for the same node would add its
        // action, and thus its code, twice.
        actions_.push_back(action);
        return action;
    }
    if (tag == "outlet") {
        auto outlet = makeProperty<OutletProperty>(node, context());
        // shared_from_this needs this element to be owned by a shared_ptr already; the outlet
        // holds it weakly, so the two do not keep each other alive.
        outlet->setParent(std::static_pointer_cast<ConnectionsElement>(shared_from_this()));
        return outlet;
    }
    if (tag == "outletCollection")
        return makeProperty<OutletCollectionProperty>(node, context());
    return NonEncodableElement::propertyForNode(node);
}

std::shared_ptr<Element> ConnectionsElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    if (tag == "segue")
        return makeElement<SegueElement>(node, context());
    if (tag == "binding")
        return makeElement<BindingElement>(node, context());
    return NonEncodableElement::elementForNode(node);
}

std::vector<CodeUnitPtr> targetActionCode(const ObjectElement& object, const GeneratorContext& context)
{
    const auto& connections = object.connections();
    if (!connections)
        return {};
    const auto& file = context.element();
    // Without a file element the id is empty, which no action treats as its target, so AppKit
    // actions then target nil.
    return connections->targetActionCode(file ? file->objectID() : std::string());
}

}  // namespace ondrix
