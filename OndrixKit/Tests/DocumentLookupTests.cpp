// The document's indexed look-ups against plain scans of its registry, over small documents and while
// the processing passes still add elements and outlets.

#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Connections/OutletProperty.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Elements/Document/PlaceholderElement.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizerElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/LayoutGuidesElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/ViewControllerLayoutGuideProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace ondrix {
namespace {

using test::tag;
using Node = std::shared_ptr<qo::Node>;

// The scans the look-ups stand for.
std::vector<std::shared_ptr<OutletProperty>> scannedDestinations(const DocumentContext& context, const std::string& id)
{
    // Gathers the outlets that lead to one identifier, in the order the index must reproduce:
    // those of placeholders first, then those of objects, each group in registry order. An empty
    // identifier finds the outlets that have no destination.
    std::vector<std::shared_ptr<OutletProperty>> found;
    const auto collect = [&](const Element& owner) {
        // Takes a single connections element per owner, so outlets in a second one are not seen.
        // One of the cases below relies on this.
        if (const auto connections = owner.elementFor<ConnectionsElement>()) {
            for (const auto& outlet : connections->propertiesFor<OutletProperty>()) {
                if (outlet->destination() == id)
                    found.push_back(outlet);
            }
        }
    };
    // Placeholders go first whatever their place in the document, so an outlet of the file's owner
    // wins over one that an object registered earlier.
    for (const auto& placeholder : context.elementsOf<PlaceholderElement>())
        collect(*placeholder);
    for (const auto& object : context.elementsOf<ObjectElement>())
        collect(*object);
    return found;
}

// The objects of one type whose identifier is in the list. The loop runs over the registry and not
// over the list, so the result keeps registry order and an identifier given twice does not repeat
// its object.
template <class T>
std::vector<std::shared_ptr<T>> scannedObjects(const DocumentContext& context, const std::vector<std::string>& ids)
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& object : context.elementsOf<T>()) {
        if (std::find(ids.begin(), ids.end(), object->objectID()) != ids.end())
            found.push_back(object);
    }
    return found;
}

// The first guide with this identifier that also has an instance name, or null. A guide without a
// name is passed over, and the search goes on to later ones.
std::shared_ptr<ViewControllerLayoutGuideProperty> scannedLayoutGuide(const DocumentContext& context,
                                                                      const std::string& id)
{
    for (const auto& guides : context.elementsOf<LayoutGuidesElement>()) {
        for (const auto& guide : guides->propertiesFor<ViewControllerLayoutGuideProperty>()) {
            if (guide->id() == id && !guide->instanceName().empty())
                return guide;
        }
    }
    return nullptr;
}

// Every identifier the document names, the empty one and one nobody uses.
std::set<std::string> namedIDs(const DocumentContext& context)
{
    std::set<std::string> ids{"", "nobody"};
    for (const auto& object : context.elementsOf<ObjectElement>())
        ids.insert(object->objectID());
    // Destinations are added as well as objects, so an outlet that leads nowhere is also asked
    // about.
    for (const auto& outlet : context.outlets())
        ids.insert(outlet->destination());
    for (const auto& guides : context.elementsOf<LayoutGuidesElement>()) {
        for (const auto& guide : guides->propertiesFor<ViewControllerLayoutGuideProperty>())
            ids.insert(guide->id());
    }
    return ids;
}

// Property names in the order of the outlets, so that a failed comparison prints readable names
// instead of pointers.
std::vector<std::string> propertiesOf(const std::vector<std::shared_ptr<OutletProperty>>& outlets)
{
    std::vector<std::string> names;
    for (const auto& outlet : outlets)
        names.push_back(outlet->property());
    return names;
}

// Each look-up equals its scan, for every identifier alone and for all of them in one list.
void expectLookupsEqualScans(const DocumentContext& context)
{
    // The identifiers are computed anew on each call, because a probe calls this while the
    // document is still growing.
    const auto ids = namedIDs(context);
    for (const auto& id : ids) {
        SCOPED_TRACE("id \"" + id + "\"");
        const auto scanned = scannedDestinations(context, id);
        // The vectors hold shared pointers, so both sides must return the very same outlets in the
        // same order, not merely equal ones.
        EXPECT_EQ(context.destinations(id), scanned);
        // The single answer is the first of the list, or null when the list is empty.
        EXPECT_EQ(context.destination(id), scanned.empty() ? nullptr : scanned.front());
        EXPECT_EQ(context.objects({id}), scannedObjects<ObjectElement>(context, {id}));
        EXPECT_EQ(context.gestureRecognizers({id}), scannedObjects<GestureRecognizerElement>(context, {id}));
        EXPECT_EQ(context.layoutGuide(id), scannedLayoutGuide(context, id));
    }
    // Backwards and twice over: the answer keeps registry order and names each object once.
    std::vector<std::string> list(ids.rbegin(), ids.rend());
    list.insert(list.end(), ids.begin(), ids.end());
    EXPECT_EQ(context.objects(list), scannedObjects<ObjectElement>(context, list));
    EXPECT_EQ(context.gestureRecognizers(list), scannedObjects<GestureRecognizerElement>(context, list));
    EXPECT_EQ(context.gestureRecognizers(), context.elementsOf<GestureRecognizerElement>());
}

// What the look-ups and the scans answered about "t" at one moment of the passes.
struct Snapshot {
    // Names and counts are copied at the time of the question. Comparing only after the passes
    // would hide an index that was out of date in the middle and right at the end.
    std::vector<std::string> indexedOutlets;
    std::vector<std::string> scannedOutlets;
    std::size_t indexedObjects = 0;
    std::size_t scannedObjects = 0;
};

// An object that asks the document about "t" at each "probe" child and at each attribute whose name starts
// with "ask", while its own passes run.
class Probe : public ObjectElement {
public:
    // Only a reference to the log is kept. Nested probes write to the same log, which therefore
    // has to outlive them.
    Probe(NodeRef node, ContextRef context, std::vector<Snapshot>& log)
        : ObjectElement(std::move(node), std::move(context)), log_(log) {}

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override
    {
        // Asks and then makes no property for the attribute. Two such attributes around the "id"
        // of one tag show the document before and after that identifier is known.
        if (attribute.attributeName().starts_with("ask")) {
            ask();
            return nullptr;
        }
        return ObjectElement::propertyForAttribute(attribute, value);
    }

    // Chooses the element for a child while this object's own passes run, and hands tags it does
    // not know to ObjectElement.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override
    {
        const auto& name = node->tag().name();
        if (name == "probe") {
            // The question comes before the child's element is made, so the answer does not
            // include the child itself.
            ask();
            return makeElement<ObjectElement>(node, context());
        }
        if (name == "placeholder")
            return makeElement<PlaceholderElement>(node, context());
        // The nested object is a probe too, so its own "ask" attributes are answered and land in
        // the same log in order.
        if (name == "object")
            return makeElement<Probe>(node, context(), log_);
        return ObjectElement::elementForNode(node);
    }

private:
    // Records what the index and the scan say about "t", then compares the look-ups for the other
    // identifiers too. Asking this early matters: whatever the index has gathered by now must
    // still take in the outlets and objects that register later.
    void ask()
    {
        const auto& document = DocumentContext::of(*this);
        log_.push_back({propertiesOf(document.destinations("t")), propertiesOf(scannedDestinations(document, "t")),
                        document.objects({"t"}).size(), scannedObjects<ObjectElement>(document, {"t"}).size()});
        expectLookupsEqualScans(document);
    }

    std::vector<Snapshot>& log_;
};

// Builds one connections element from pairs of property and destination. An empty destination
// leaves the attribute out instead of writing an empty one, and the outlet's own identifier comes
// from its property: "own" becomes "own-id".
Node connections(std::vector<std::pair<std::string, std::string>> outlets)
{
    std::vector<Node> children;
    for (const auto& [property, destination] : outlets) {
        qo::NodeAttributes attributes{{"property", property}, {"id", property + "-id"}};
        if (!destination.empty())
            attributes.set("destination", destination);
        children.push_back(tag("outlet", attributes));
    }
    return tag("connections", {}, std::move(children));
}

// Wraps the objects in the smallest iOS document that holds them, keeping their order, on which
// the registry order depends.
Node xib(std::vector<Node> objects)
{
    return tag("document", {{"targetRuntime", "iOS.CocoaTouch"}}, {tag("objects", {}, std::move(objects))});
}

// A placeholder for the file's owner with a single connections element. Cases that need two of
// them spell the placeholder out.
Node owner(std::vector<std::pair<std::string, std::string>> outlets)
{
    return tag("placeholder", {{"placeholderIdentifier", "IBFilesOwner"}, {"id", "owner"}}, {connections(outlets)});
}

TEST(DocumentLookups, IndexedAnswersEqualTheScans)
{
    struct Case {
        std::string name;
        Node root;
        // Whether the root is a Probe rather than a document.
        bool probes = false;
        // The variable name each object starts from, by identifier.
        std::vector<std::pair<std::string, std::optional<std::string>>> variableNames;
        // What each question during the passes learnt: the outlets to "t", and how many objects "t" names.
        std::vector<std::pair<std::vector<std::string>, std::size_t>> probed = {};
    };
    // The last case traced: the first probe sees nothing, and the second sees the root's outlet
    // "own". At "ask-before" there is still no object "t"; at "ask-after" there is one. The next
    // probe also sees that object's outlet, after "own". Once the placeholder has joined, its
    // outlet stands ahead of both, so the final order differs from the order of arrival.
    const std::vector<Case> cases = {
        {"an object's outlet, then a placeholder's: the placeholder's wins",
         xib({tag("view", {{"id", "v"}}, {connections({{"viewOutlet", "l"}})}), owner({{"ownerOutlet", "l"}}),
              tag("label", {{"id", "l"}})}),
         false,
         {{"l", "ownerOutlet"}, {"v", std::nullopt}}},
        {"only an owner's first connections count",
         xib({tag("placeholder", {{"placeholderIdentifier", "IBFilesOwner"}, {"id", "owner"}},
                  {connections({{"first", "l"}}), connections({{"second", "l"}, {"other", "v"}})}),
              tag("label", {{"id", "l"}}), tag("view", {{"id", "v"}})}),
         false,
         {{"l", "first"}, {"v", std::nullopt}}},
        {"two outlets to one object: the first wins",
         xib({owner({{"first", "l"}, {"second", "l"}}), tag("label", {{"id", "l"}})}), false, {{"l", "first"}}},
        {"an outlet to an identifier no object has",
         xib({owner({{"ghost", "missing"}}), tag("label", {{"id", "l"}}),
              tag("viewController", {{"id", "vc"}},
                  {tag("layoutGuides", {},
                       {tag("viewControllerLayoutGuide", {{"type", "top"}, {"id", "top"}}),
                        tag("viewControllerLayoutGuide", {{"type", "bottom"}, {"id", "bottom"}})})})}),
         false,
         {{"l", std::nullopt}}},
        {"objects without identifier take the outlet without destination",
         xib({owner({{"unnamed", ""}}), tag("label", {}), tag("view", {{"id", "v"}}), tag("label", {})}), false,
         {{"", "unnamed"}, {"v", std::nullopt}}},
        {"a reserved outlet name is prefixed with the type word",
         xib({owner({{"initialFirstResponder", "tf"}}), tag("textField", {{"id", "tf"}})}), false,
         {{"tf", "textFieldInitialFirstResponder"}}},
        {"gesture recognizers a view attaches",
         xib({tag("view", {{"id", "v"}},
                  {tag("connections", {},
                       {tag("outletCollection", {{"property", "gestureRecognizers"}, {"destination", "g2"}, {"id", "c1"}}),
                        tag("outletCollection",
                            {{"property", "gestureRecognizers"}, {"destination", "g1"}, {"id", "c2"}})})}),
              tag("tapGestureRecognizer", {{"id", "g1"}}), tag("swipeGestureRecognizer", {{"id", "g2"}})}),
         false,
         {{"g1", std::nullopt}}},
        // Each question comes before what follows it joins the document: the root's own outlet, the
        // identifier of "t" (asked about on both sides of it), an object's outlet that registers later, then a
        // placeholder's, which goes ahead of both.
        {"look-ups made during the passes",
         tag("probe-root", {{"id", "root"}},
             {tag("probe"), connections({{"own", "t"}}), tag("probe"),
              tag("object", {{"ask-before", ""}, {"id", "t"}, {"ask-after", ""}}, {connections({{"object", "t"}})}),
              tag("probe"), tag("placeholder", {{"id", "p"}}, {connections({{"placeholder", "t"}})}), tag("probe")}),
         true,
         {{"t", "placeholder"}},
         {{{}, 0},
          {{"own"}, 0},
          {{"own"}, 0},
          {{"own"}, 1},
          {{"own", "object"}, 1},
          {{"placeholder", "own", "object"}, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<DocumentElement> document;
        // Declared before the scope, so it is destroyed after it and the reference that the probes
        // hold stays valid.
        std::vector<Snapshot> log;
        test::ScopedContext scope;
        std::shared_ptr<DocumentContext> context;
        if (c.probes) {
            // A probe root is made directly in the scope's context, without a document around it.
            // Its questions are asked during this call, so the log is complete when it returns.
            // The cast is needed because the table stores roots by their base type.
            makeElement<Probe>(std::static_pointer_cast<qo::TagNode>(c.root), scope.context, log);
            context = scope.context;
        } else {
            document = DocumentElement::make(c.root);
            context = document->context();
        }
        // Compares once more when the passes are over; for the cases without probes this is the
        // only full comparison.
        expectLookupsEqualScans(*context);
        for (const auto& [id, expected] : c.variableNames) {
            SCOPED_TRACE("variable of \"" + id + "\"");
            // Several objects can answer to one identifier: the two labels without an identifier
            // both answer to the empty one, and both must take the name "unnamed".
            const auto objects = context->objects({id});
            // Without this an identifier that finds nothing would skip the loop and pass
            // unnoticed.
            ASSERT_FALSE(objects.empty());
            // The name comes from the first outlet that leads to the object. In the first case "l"
            // has both viewOutlet and ownerOutlet, and the placeholder's ownerOutlet wins. An
            // object without an outlet has no name here.
            for (const auto& object : objects)
                EXPECT_EQ(object->resolvedVariableName(), expected);
        }
        std::vector<std::pair<std::vector<std::string>, std::size_t>> probed;
        for (const auto& snapshot : log) {
            EXPECT_EQ(snapshot.indexedOutlets, snapshot.scannedOutlets);
            EXPECT_EQ(snapshot.indexedObjects, snapshot.scannedObjects);
            probed.emplace_back(snapshot.indexedOutlets, snapshot.indexedObjects);
        }
        // Checks the answers against the written list as well as against the scan, so an error
        // shared by the index and the scan would still show. For the cases without probes both
        // lists are empty.
        EXPECT_EQ(probed, c.probed);
    }
}

// The indexes hold outlets and objects, which hold the context: a document that used them must still free
// everything when it goes away.
TEST(DocumentLookups, ADocumentFreesItsContextAfterTheLookups)
{
    // Watches the context without owning it, so that it can be asked after the block whether
    // anything still holds it.
    std::weak_ptr<DocumentContext> context;
    {
        auto document = DocumentElement::make(xib({tag("view", {{"id", "v"}}, {connections({{"label", "l"}})}),
                                                   owner({{"view", "v"}}), tag("label", {{"id", "l"}})}));
        context = document->context();
        // These calls are there to put the indexes to use before the document goes away. They also
        // pin the answers: the view's outlet leads to "l", "v" names one object, and "v" is no
        // layout guide.
        ASSERT_NE(document->context()->destination("l"), nullptr);
        ASSERT_EQ(document->context()->objects({"v"}).size(), 1u);
        EXPECT_EQ(document->context()->layoutGuide("v"), nullptr);
    }
    // The document was the only owner in the block, so a context still alive here would mean that
    // the filled indexes and their entries keep each other alive.
    EXPECT_TRUE(context.expired());
}

}  // namespace
}  // namespace ondrix
