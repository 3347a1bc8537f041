/*
 * Finds the outlets of a document by the object they point to. The lookups build on each other:
 * outlets() gathers the full list, destinations() filters it by id, and destination() takes the
 * first match. The list is gathered anew on each call, so repeated lookups repeat that work.
 */
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"

#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Connections/OutletProperty.h"
#include "OndrixKit/Parsing/Elements/Document/PlaceholderElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

namespace ondrix {

namespace {

// An owner without connections adds nothing.
void appendOutlets(const Element& owner, std::vector<std::shared_ptr<OutletProperty>>& outlets)
{
    if (auto connections = owner.elementFor<ConnectionsElement>()) {
        auto own = connections->propertiesFor<OutletProperty>();
        outlets.insert(outlets.end(), own.begin(), own.end());
    }
}

}  // namespace

std::vector<std::shared_ptr<OutletProperty>> DocumentContext::outlets() const
{
    std::vector<std::shared_ptr<OutletProperty>> result;
    // Placeholders come before objects, and filtering keeps that order: if both have an outlet to
    // the same id, destination() returns the placeholder's.
    for (const auto& placeholder : elementsOf<PlaceholderElement>())
        appendOutlets(*placeholder, result);
    for (const auto& object : elementsOf<ObjectElement>())
        appendOutlets(*object, result);
    return result;
}

std::vector<std::shared_ptr<OutletProperty>> DocumentContext::destinations(const std::string& objectID) const
{
    auto result = outlets();
    std::erase_if(result, [&objectID](const auto& outlet) { return outlet->destination() != objectID; });
    return result;
}

std::shared_ptr<OutletProperty> DocumentContext::destination(const std::string& objectID) const
{
    auto found = destinations(objectID);
    return found.empty() ? nullptr : found.front();
}

}  // namespace ondrix
