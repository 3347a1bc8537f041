#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"

#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/Document/LayoutGuideHolder.h"
#include "OndrixKit/Parsing/Elements/Document/OutletHolder.h"
#include "OndrixKit/Parsing/Elements/Document/PlaceholderElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>

namespace ondrix {

namespace {

// The outlets of the owner's first "connections", if it has one.
void appendOutlets(const Element& owner, std::vector<OutletHolder::Outlet>& outlets)
{
    if (auto connections = owner.elementFor<OutletHolder>()) {
        auto own = connections->outlets();
        outlets.insert(outlets.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    }
}

// The outlets of every placeholder, then of every object, in registry order.
std::vector<OutletHolder::Outlet> allOutlets(const DocumentContext& context)
{
    std::vector<OutletHolder::Outlet> outlets;
    for (const auto& placeholder : context.elementsOf<PlaceholderElement>())
        appendOutlets(*placeholder, outlets);
    for (const auto& object : context.elementsOf<ObjectElement>())
        appendOutlets(*object, outlets);
    return outlets;
}

// A map built from the registry, kept until the registry or an element changes.
template <class Map>
class Index {
public:
    template <class Build>
    const Map& at(std::uint64_t revision, Build build)
    {
        if (revision_ != revision) {
            map_ = build();
            revision_ = revision;
        }
        return map_;
    }

private:
    std::optional<std::uint64_t> revision_;
    Map map_;
};

using Positioned = std::pair<std::size_t, std::shared_ptr<ObjectElement>>;

// The recognizers among the objects, in their order: each object sorts itself into the lists of its family
// class, as it does for the objects container that holds it, and only a recognizer joins theirs.
std::vector<std::shared_ptr<GestureRecognizerElement>>
gestureRecognizersAmong(const std::vector<std::shared_ptr<ObjectElement>>& objects)
{
    TopLevelObjectLists lists;
    for (const auto& object : objects)
        object->sortInto(lists);
    return std::move(lists.gestureRecognizers);
}

}  // namespace

struct DocumentContext::Destination {
    // In the order of outlets().
    std::vector<std::shared_ptr<OutletProperty>> outlets;
    // The first one's.
    std::string property;
};

struct DocumentContext::Indexes {
    Index<std::unordered_map<std::string, Destination>> outlets;
    // Each identifier's objects with their registry positions, in registry order.
    Index<std::unordered_map<std::string, std::vector<Positioned>>> objects;
    // The first guide with an instance name of each identifier.
    Index<std::unordered_map<std::string, std::shared_ptr<ViewControllerLayoutGuideProperty>>> layoutGuides;
};

DocumentContext::DocumentContext(TargetRuntime runtime) : runtime_(runtime), indexes_(std::make_unique<Indexes>()) {}

DocumentContext::~DocumentContext() = default;

DocumentContext& DocumentContext::of(const Element& element)
{
    // Checked: every element of a document holds its DocumentContext, and a context of another kind is a fault
    // to report, not memory to read as one.
    return dynamic_cast<DocumentContext&>(*element.context());
}

void DocumentContext::removeAllElements()
{
    elements_.clear();
    *indexes_ = Indexes();
    noteChange();
}

std::vector<std::shared_ptr<OutletProperty>> DocumentContext::outlets() const
{
    std::vector<std::shared_ptr<OutletProperty>> result;
    for (auto& outlet : allOutlets(*this))
        result.push_back(std::move(outlet.outlet));
    return result;
}

const DocumentContext::Destination* DocumentContext::destinationOf(const std::string& objectID) const
{
    const auto& byDestination = indexes_->outlets.at(revision_, [this] {
        std::unordered_map<std::string, Destination> map;
        for (auto& outlet : allOutlets(*this)) {
            auto& destination = map[std::move(outlet.destination)];
            if (destination.outlets.empty())
                destination.property = std::move(outlet.property);
            destination.outlets.push_back(std::move(outlet.outlet));
        }
        return map;
    });
    const auto found = byDestination.find(objectID);
    return found == byDestination.end() ? nullptr : &found->second;
}

std::vector<std::shared_ptr<OutletProperty>> DocumentContext::destinations(const std::string& objectID) const
{
    const auto* found = destinationOf(objectID);
    return found ? found->outlets : std::vector<std::shared_ptr<OutletProperty>>();
}

std::shared_ptr<OutletProperty> DocumentContext::destination(const std::string& objectID) const
{
    const auto* found = destinationOf(objectID);
    return found ? found->outlets.front() : nullptr;
}

std::optional<std::string> DocumentContext::destinationProperty(const std::string& objectID) const
{
    const auto* found = destinationOf(objectID);
    return found ? std::optional<std::string>(found->property) : std::nullopt;
}

std::vector<std::shared_ptr<ObjectElement>> DocumentContext::objects(const std::vector<std::string>& ids) const
{
    const auto& byID = indexes_->objects.at(revision_, [this] {
        std::unordered_map<std::string, std::vector<Positioned>> map;
        for (std::size_t at = 0; at < elements_.size(); ++at) {
            if (auto object = modelCast<ObjectElement>(elements_[at]))
                map[object->objectID()].emplace_back(at, std::move(object));
        }
        return map;
    });
    auto wanted = ids;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::vector<Positioned> found;
    for (const auto& id : wanted) {
        if (const auto objects = byID.find(id); objects != byID.end())
            found.insert(found.end(), objects->second.begin(), objects->second.end());
    }
    // An object has one identifier, so the lists of different identifiers never share one.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<ObjectElement>> result;
    result.reserve(found.size());
    for (auto& [position, object] : found)
        result.push_back(std::move(object));
    return result;
}

std::vector<std::shared_ptr<GestureRecognizerElement>> DocumentContext::gestureRecognizers() const
{
    return gestureRecognizersAmong(elementsOf<ObjectElement>());
}

std::vector<std::shared_ptr<GestureRecognizerElement>>
DocumentContext::gestureRecognizers(const std::vector<std::string>& ids) const
{
    return gestureRecognizersAmong(objects(ids));
}

std::shared_ptr<ViewControllerLayoutGuideProperty> DocumentContext::layoutGuide(const std::string& id) const
{
    const auto& byID = indexes_->layoutGuides.at(revision_, [this] {
        std::unordered_map<std::string, std::shared_ptr<ViewControllerLayoutGuideProperty>> map;
        for (const auto& holder : elementsOf<LayoutGuideHolder>()) {
            for (auto& guide : holder->layoutGuides()) {
                if (!guide.instanceName.empty())
                    map.try_emplace(std::move(guide.id), std::move(guide.guide));
            }
        }
        return map;
    });
    const auto found = byID.find(id);
    return found == byID.end() ? nullptr : found->second;
}

}  // namespace ondrix
