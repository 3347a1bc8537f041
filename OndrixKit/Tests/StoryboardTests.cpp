/*
 * Checks how storyboard parts are read: scenes, placeholders, segues, exits and the metadata
 * blocks around them. Up to the last test, inputs are node trees built in code, either wrapped
 * into a document by storyboard or turned into a single element inside a test::ScopedContext, and
 * the checks look at elements, recorded errors and the context without generating Swift. The last
 * test reads a storyboard fixture and generates it twice, with and without its metadata blocks, to
 * show that those blocks do not affect the code. Error texts are compared word for word, so
 * rewording a message means updating them here.
 */
#include "Support/GenerationTestSupport.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Connections/OutletProperty.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Elements/Document/ExitElement.h"
#include "OndrixKit/Parsing/Elements/Document/MetadataElements.h"
#include "OndrixKit/Parsing/Elements/Document/PlaceholderElement.h"
#include "OndrixKit/Parsing/Elements/Document/SceneElement.h"
#include "OndrixKit/Parsing/Elements/Document/SegueElement.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizerElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include <gtest/gtest.h>

#include <regex>

namespace ondrix {
namespace {

using test::tag;
using Kind = OndrixError::Kind;
using Node = std::shared_ptr<qo::Node>;

// Reduces errors to their message texts and keeps their order, so that a failed comparison prints
// readable sentences.
std::vector<std::string> messages(const std::vector<OndrixError>& errors)
{
    std::vector<std::string> texts;
    for (const auto& error : errors)
        texts.push_back(error.kind().message());
    return texts;
}

std::shared_ptr<DocumentElement> storyboard(std::vector<Node> children)
{
    return DocumentElement::make(tag("document", {{"targetRuntime", "iOS.CocoaTouch"}}, std::move(children)));
}

// Adds a canvasLocation point to the scene besides its identifier, which is why a scene built here
// has two properties.
Node scene(std::string id, std::vector<Node> objects)
{
    return tag("scene", {{"sceneID", id}},
               {tag("objects", {}, std::move(objects)), tag("point", {{"key", "canvasLocation"}, {"x", "1"}, {"y", "2"}})});
}

Node controller(std::string id, std::vector<Node> children = {})
{
    return tag("viewController", {{"id", id}}, std::move(children));
}

// The document's own objects come before those of the scenes, whatever the order of the tags.
TEST(Scenes, TopLevelObjectsComeFromTheDocumentThenEachSceneInOrder)
{
    // The scenes are placed ahead of the objects on purpose: in plain tag order the result would
    // be a, b, own instead of own, a, b. The middle scene has no objects child.
    const auto document = storyboard({
        tag("scenes", {},
            {scene("s1", {controller("a")}), tag("scene", {{"sceneID", "empty"}}), scene("s2", {controller("b")})}),
        tag("objects", {}, {controller("own")}),
    });
    EXPECT_TRUE(document->recursiveAllProcessingErrors().empty());
    ASSERT_EQ(document->scenes().size(), 3u);
    // A scene without objects stays in the list with a null container, so code that walks the
    // scenes has to check for null; it adds nothing to the view controllers.
    EXPECT_EQ(document->scenes()[1]->objects(), nullptr);
    EXPECT_EQ(document->elementsFor<ScenesElement>().size(), 1u);

    std::vector<std::string> ids;
    for (const auto& object : document->viewControllers())
        ids.push_back(object->objectID());
    EXPECT_EQ(ids, (std::vector<std::string>{"own", "a", "b"}));

    // Scene identifiers and canvas points are kept, never emitted.
    const auto& first = document->scenes()[0];
    EXPECT_EQ(first->properties().size(), 2u);
    EXPECT_TRUE(first->encodableProperties().empty());
}

// A scene's recognizers accumulate over its objects children, while the container it keeps is the
// last one read.
TEST(Scenes, SceneCollectsTheGestureRecognizersOfItsObjects)
{
    // Built from raw tags because the scene helper makes a single objects child and this case
    // needs two.
    const auto document = storyboard({tag(
        "scenes", {},
        {tag("scene", {{"sceneID", "s"}},
             {tag("objects", {}, {controller("c"), tag("tapGestureRecognizer", {{"id", "t1"}})}),
              tag("objects", {}, {tag("swipeGestureRecognizer", {{"id", "t2"}})})})})});
    const auto& scene = document->scenes().at(0);
    ASSERT_EQ(scene->gestureRecognizers().size(), 2u);
    EXPECT_EQ(scene->gestureRecognizers()[0]->objectID(), "t1");
    // A later objects child replaces the container but adds to the recognizers.
    EXPECT_EQ(scene->objects()->gestureRecognizers().size(), 1u);
    // Compares pointers: the surviving container holds t2, and the scene's list has that same
    // object in second place rather than a copy.
    EXPECT_EQ(scene->objects()->gestureRecognizers()[0], scene->gestureRecognizers()[1]);
}

// Each level reports what it does not claim itself, with the attribute error ahead of the one for
// children. A view is a known tag elsewhere but is still unknown directly under scenes.
TEST(Scenes, UnclaimedAttributesAndChildrenAreReported)
{
    const auto document = storyboard({tag(
        "scenes", {{"name", "x"}},
        {tag("scene", {{"sceneID", "s"}, {"title", "t"}}, {tag("label")}), tag("view")})});
    const auto& scenes = *document->elementFor<ScenesElement>();
    EXPECT_EQ(messages(scenes.processingErrors()),
              (std::vector<std::string>{"Unknown attribute(s): \"name\" for element \"scenes\" type of \"ScenesElement\".",
                                        "Unknown elements(s) \"view\" for \"scenes\"."}));
    EXPECT_EQ(messages(scenes.scenes()[0]->processingErrors()),
              (std::vector<std::string>{"Unknown attribute(s): \"title\" for element \"scene\" type of \"SceneElement\".",
                                        "Unknown elements(s) \"label\" for \"scene\"."}));
}

TEST(Placeholder, KeepsItsAttributesAndOwnsItsConnections)
{
    test::ScopedContext scope;
    // The customObject is there to show that the lookup by type skips it: three children go in and
    // two placeholders come out.
    auto objects = makeElement<ObjectsElement>(
        tag("objects", {},
            {tag("customObject", {{"id", "owner"}}),
             tag("placeholder",
                 {{"placeholderIdentifier", "IBFilesOwner"}, {"id", "p"}, {"userLabel", "File's Owner"},
                  {"customClass", "Owner"}, {"sceneMemberID", "viewController"}, {"customModule", "App"}},
                 {tag("connections", {}, {tag("outlet", {{"property", "view"}, {"destination", "v"}, {"id", "o1"}})})}),
             tag("placeholder", {{"placeholderIdentifier", "IBFirstResponder"}, {"id", "r"}, {"colorLabel", "red"}})}),
        scope.context);
    const auto placeholders = objects->elementsFor<PlaceholderElement>();
    ASSERT_EQ(placeholders.size(), 2u);

    const auto& owner = *placeholders[0];
    // None of the owner's attributes may be reported as unknown, and none may become code, not
    // even its custom class and module.
    EXPECT_TRUE(owner.allProcessingErrors().empty());
    EXPECT_TRUE(owner.encodableProperties().empty());
    ASSERT_NE(owner.customModule(), nullptr);
    const auto connections = owner.elementFor<ConnectionsElement>();
    ASSERT_NE(connections, nullptr);
    EXPECT_EQ(connections->parent(), placeholders[0]);
    // The context finds an outlet by the identifier it points to. No element with the identifier v
    // exists here, so the lookup depends on the outlet alone.
    EXPECT_EQ(scope.context->destination("v"), connections->propertyFor<OutletProperty>());

    // The second placeholder differs by its colorLabel, the one attribute that is not claimed.
    ASSERT_EQ(placeholders[1]->processingErrors().size(), 1u);
    EXPECT_EQ(placeholders[1]->processingErrors()[0].kind().as<Kind::UnknownAttributes>()->names,
              std::vector<std::string>{"colorLabel"});
    // Placeholders are never files of their own.
    EXPECT_TRUE(objects->views().empty());
    EXPECT_TRUE(objects->viewControllers().empty());
}

// When several outlets point to the same object, those of placeholders come first in the context's
// list.
TEST(Placeholder, OutletsOfPlaceholdersComeFirst)
{
    // The property name doubles as the outlet's identifier, which keeps the two outlets distinct
    // without a third argument.
    const auto outlet = [](const char* property, const char* destination) {
        return tag("connections", {}, {tag("outlet", {{"property", property}, {"destination", destination}, {"id", property}})});
    };
    // The controller precedes the placeholder in the tree, so the expected order cannot come from
    // tag order.
    const auto document = storyboard({tag(
        "objects", {},
        {controller("c", {outlet("fromObject", "d")}),
         tag("placeholder", {{"placeholderIdentifier", "IBFilesOwner"}, {"id", "p"}}, {outlet("fromPlaceholder", "d")})})});
    std::vector<std::string> names;
    for (const auto& found : document->context()->destinations("d"))
        names.push_back(found->property());
    EXPECT_EQ(names, (std::vector<std::string>{"fromPlaceholder", "fromObject"}));
}

// A segue claims a wide set of attributes and children, including a nested segue, and reports
// nothing for them.
TEST(Segue, ReadsItsAttributesAndArrowDirectionsWithoutCode)
{
    test::ScopedContext scope;
    auto segue = makeElement<SegueElement>(
        tag("segue",
            {{"destination", "d"}, {"kind", "popoverPresentation"}, {"identifier", "show"}, {"id", "s"},
             {"customClass", "FadeSegue"}, {"popoverAnchorView", "v"}, {"modalPresentationStyle", "formSheet"}},
            {tag("popoverArrowDirection", {{"key", "popoverArrowDirection"}, {"up", "YES"}, {"left", "YES"}}),
             tag("nil", {{"key", "x"}}), tag("segue", {{"id", "inner"}})}),
        scope.context);
    EXPECT_TRUE(segue->recursiveAllProcessingErrors().empty());
    EXPECT_EQ(segue->elementsFor<PopoverArrowDirectionElement>().size(), 1u);
    EXPECT_EQ(segue->elementsFor<SegueElement>().size(), 1u);
    // Only the custom class stays encodable, and still nothing encodes a segue's connections.
    std::vector<std::string> encodable;
    for (const auto& property : segue->encodableProperties())
        encodable.push_back(*property->attributeID());
    // Six of the seven attributes are read and then left out of the encodable list.
    EXPECT_EQ(encodable, std::vector<std::string>{"customClass"});
    EXPECT_EQ(segue->traits(), ElementTraits::isEncodableElement);

    // The counterpart to the segue above: one unclaimed attribute and one unclaimed child, two
    // errors in all.
    auto odd = makeElement<SegueElement>(tag("segue", {{"id", "s2"}, {"animates", "NO"}}, {tag("label")}), scope.context);
    EXPECT_EQ(odd->processingErrors().size(), 2u);
}

// An exit holds on to its three attributes as properties, but none of them is encodable.
TEST(Exit, KeepsItsAttributesAndReportsChildren)
{
    test::ScopedContext scope;
    auto exit = makeElement<ExitElement>(tag("exit", {{"id", "e"}, {"userLabel", "Exit"}, {"sceneMemberID", "exit"}}),
                                         scope.context);
    EXPECT_TRUE(exit->allProcessingErrors().empty());
    EXPECT_TRUE(exit->encodableProperties().empty());
    EXPECT_EQ(exit->properties().size(), 3u);

    // Connections are accepted under a placeholder but not under an exit, where they count as an
    // unknown child.
    auto withChild = makeElement<ExitElement>(tag("exit", {{"id", "e"}}, {tag("connections")}), scope.context);
    EXPECT_EQ(messages(withChild->processingErrors()),
              std::vector<std::string>{"Unknown elements(s) \"connections\" for \"exit\"."});
}

// In each row an empty error list means that the node and its whole subtree are accepted. Paired
// rows mark the borders: a device may have an orientation but not a name, and resources take
// systemColor and namedColor but not color.
TEST(Metadata, ContainersAcceptTheirTagsAndReportTheRest)
{
    const struct {
        const char* name;
        Node node;
        std::vector<std::string> errors;
    } cases[] = {
        {"device", tag("device", {{"id", "d"}, {"orientation", "portrait"}, {"appearance", "light"}, {"layout", "x"}},
                       {tag("adaptation", {{"id", "fullscreen"}})}),
         {}},
        {"device name", tag("device", {{"id", "d"}, {"name", "phone"}}),
         {"Unknown attribute(s): \"name\" for element \"device\" type of \"DeviceElement\"."}},
        {"dependencies", tag("dependencies", {}, {tag("deployment"), tag("plugIn"), tag("capability")}), {}},
        {"dependencies attribute", tag("dependencies", {{"key", "k"}}),
         {"Unknown attribute(s): \"key\" for element \"dependencies\" type of \"DependenciesElement\"."}},
        {"fonts", tag("customFonts", {{"key", "customFonts"}}, {tag("array"), tag("mutableArray")}), {}},
        {"resources", tag("resources", {}, {tag("image"), tag("systemColor"), tag("namedColor"), tag("sound")}), {}},
        {"resources colour", tag("resources", {}, {tag("color")}), {"Unknown elements(s) \"color\" for \"resources\"."}},
        {"designables", tag("designables", {}, {tag("designable")}), {}},
        {"metrics", tag("simulatedMetricsContainer", {{"key", "defaultSimulatedMetrics"}},
                        {tag("simulatedStatusBarMetrics"), tag("simulatedOrientationMetrics"), tag("simulatedScreenMetrics")}),
         {}},
        {"tie-breakers", tag("inferredMetricsTieBreakers", {}, {tag("segue", {{"reference", "x"}})}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto document = storyboard({c.node});
        // The rows with errors go through the checks below as well: an unknown attribute or child
        // is reported, yet the element is still created and added to the document.
        EXPECT_EQ(messages(document->recursiveAllProcessingErrors()), c.errors);
        ASSERT_EQ(document->elements().size(), 1u);
        // Equality with the default value means that these elements carry no traits at all, so
        // they are not marked as encodable.
        EXPECT_EQ(document->elements()[0]->traits(), ElementTraits());
        EXPECT_TRUE(document->elements()[0]->encodableProperties().empty());
    }
}

// The entries of the metrics container get an element class each, but their content is skipped:
// the made-up attribute and child of the first entry raise no error.
TEST(Metadata, EntriesAreNotReadAndKeepTheirOwnClasses)
{
    const auto document = storyboard({tag(
        "simulatedMetricsContainer", {{"key", "m"}},
        {tag("simulatedStatusBarMetrics", {{"anything", "1"}}, {tag("whatever")}), tag("simulatedOrientationMetrics"),
         tag("simulatedScreenMetrics")})});
    EXPECT_TRUE(document->recursiveAllProcessingErrors().empty());
    const auto& children = document->elements().at(0)->elements();
    using Metrics = SimulatedMetricsContainerElement;
    ASSERT_EQ(children.size(), 3u);
    // The casts also fix the order, since each class is expected at the position of its tag.
    EXPECT_NE(std::dynamic_pointer_cast<Metrics::SimulatedStatusBarMetricsElement>(children[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Metrics::SimulatedOrientationMetricsElement>(children[1]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Metrics::SimulatedScreenMetricsElement>(children[2]), nullptr);
    EXPECT_TRUE(children[0]->isNotProcessible());
    // Entries are not registered.
    EXPECT_EQ(document->context()->elements().size(), 1u);

    test::ScopedContext scope;
    // Made directly in a context rather than under the container above; its key must be claimed
    // and must not lead to code.
    auto freeform = makeElement<FreeformSimulatedSizeMetricsElement>(
        tag("freeformSimulatedSizeMetrics", {{"key", "simulatedDestinationMetrics"}}), scope.context);
    EXPECT_TRUE(freeform->allProcessingErrors().empty());
    EXPECT_TRUE(freeform->encodableProperties().empty());
}

// The document text without the named blocks, self-closing or not.
std::string withoutBlocks(std::string text, const std::vector<std::string>& tags)
{
    // Each pass removes one tag name from the result of the pass before, along with the whitespace
    // in front. The first alternative takes a self-closing tag and cannot run past its closing
    // bracket; the second runs to the nearest end tag, across line breaks. For a device element
    // with an adaptation child, the first fails at the bracket that ends the opening tag, so the
    // second removes everything up to the end tag of device. A block must not contain another of
    // the same name, or the match would end too early.
    for (const auto& name : tags)
        text = std::regex_replace(text, std::regex("\\s*<" + name + "\\b([^>]*/>|[\\s\\S]*?</" + name + ">)"), "");
    return text;
}

// Puts the file name in front of the text, so a renamed file counts as a difference even when its
// content is the same.
std::vector<std::string> fileTexts(const GeneratorResult& result)
{
    std::vector<std::string> texts;
    for (const auto& file : result.files)
        texts.push_back(file.fileName + "\n" + file.text());
    return texts;
}

// The fixture has to be read and generated without errors before the comparison of the two outputs
// means anything.
TEST(StoryboardFixture, ReadsWithoutErrorsAndMetadataChangesNoCode)
{
    // The raw text is kept because the second half of the test cuts the metadata out of it and
    // parses it again.
    const auto text = test::readFixture("Storyboard/Scenes.storyboard");
    const auto source = test::sourceFromText(text);
    EXPECT_EQ(messages(source.document->recursiveAllProcessingErrors()), std::vector<std::string>{});
    const auto result = generateFiles(source, test::pinnedSettings());
    std::vector<std::string> objectIDs;
    for (const auto& file : result.files)
        objectIDs.push_back(file.objectID);
    // One file per view controller is expected, vc1 before vc2.
    EXPECT_EQ(objectIDs, (std::vector<std::string>{"vc1", "vc2"}));
    EXPECT_EQ(messages(result.allProcessingErrors()), std::vector<std::string>{});
    // The outlet names its destination.
    EXPECT_NE(result.files.at(0).text().find("var contentPanel"), std::string::npos) << result.files.at(0).text();

    const auto bare = withoutBlocks(text, {"device", "dependencies", "customFonts", "designables",
                                           "simulatedMetricsContainer", "inferredMetricsTieBreakers", "resources"});
    // Guards the comparison below. If the blocks had not been removed, two equal inputs would
    // trivially give equal output; if the scenes had gone with them, there would be little left to
    // compare.
    ASSERT_EQ(bare.find("<resources"), std::string::npos);
    ASSERT_NE(bare.find("<scenes"), std::string::npos);
    EXPECT_EQ(fileTexts(generateFiles(test::sourceFromText(bare), test::pinnedSettings())), fileTexts(result));
}

}  // namespace
}  // namespace ondrix
