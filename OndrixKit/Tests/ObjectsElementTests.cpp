/*
 * Checks how the children of an objects container are sorted into typed lists by tag and runtime,
 * and what the document around it exposes and reports. Tests parse a small XML body through the
 * shared fixtures, or take an empty document, and read it through objects() or the document's own
 * accessors. idsOf reduces a list of elements to ids, and listsOf bundles five such lists, so one
 * comparison covers a whole container.
 */
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Document/PlaceholderElement.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizerElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"
#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using Kind = OndrixError::Kind;

template <class T>
std::vector<std::string> idsOf(const std::vector<std::shared_ptr<T>>& objects)
{
    // Keeps order and duplicates, so comparing the result also checks the order of the list.
    std::vector<std::string> ids;
    for (const auto& object : objects)
        ids.push_back(object->objectID());
    return ids;
}

struct Lists {
    // The order of the fields matters, since listsOf and the table rows fill them by position.
    // They share one type, so two swapped lists would still compile.
    std::vector<std::string> views, cells, gestureRecognizers, viewControllers, windows;
    friend bool operator==(const Lists&, const Lists&) = default;
};

Lists listsOf(const ObjectsElement& objects)
{
    return {idsOf(objects.views()), idsOf(objects.cells()), idsOf(objects.gestureRecognizers()),
            idsOf(objects.viewControllers()), idsOf(objects.windows())};
}

void PrintTo(const Lists& lists, std::ostream* out)
{
    // GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
    // Lists. The loop goes over pointers to avoid copying the vectors. A lone window among the
    // views prints as "[w ] [] [] [] [] ".
    for (const auto* list : {&lists.views, &lists.cells, &lists.gestureRecognizers, &lists.viewControllers, &lists.windows}) {
        *out << "[";
        for (const auto& id : *list)
            *out << id << " ";
        *out << "] ";
    }
}

TEST(ObjectsElement, SortsItsChildrenIntoTheTypedLists)
{
    struct Case {
        const char* name;
        std::string_view runtime;
        std::string body;
        Lists lists;
    };
    // A tag can change lists with the runtime: a window counts as a view on iOS and watchKit but
    // as a window on macOS. tableViewCell goes to the views, unlike the two cell tags beside it.
    // windowController and customObject land in none of the lists, so ids "b" and "x" are missing
    // from those rows. The ids "2" and "1" show that views keep document order and aren't sorted.
    const std::vector<Case> cases = {
        {"window on iOS", "iOS.CocoaTouch", R"(<window id="w"/>)", {{"w"}, {}, {}, {}, {}}},
        {"window on watchKit", "watchKit", R"(<window id="w"/>)", {{"w"}, {}, {}, {}, {}}},
        {"window on macOS", "MacOSX.Cocoa", R"(<window id="w"/>)", {{}, {}, {}, {}, {"w"}}},
        {"cells", "MacOSX.Cocoa", R"(<textFieldCell id="t"/><customCell id="c"/><tableViewCell id="v"/>)",
         {{"v"}, {"t", "c"}, {}, {}, {}}},
        {"controllers on either toolkit", "iOS.CocoaTouch", R"(<viewController id="a"/><windowController id="b"/>)",
         {{}, {}, {}, {"a"}, {}}},
        {"AppKit controllers", "MacOSX.Cocoa", R"(<viewController id="a"/><windowController id="b"/>)",
         {{}, {}, {}, {"a"}, {}}},
        {"views in document order", "iOS.CocoaTouch", R"(<view id="2"/><customObject id="x"/><view id="1"/>)",
         {{"2", "1"}, {}, {}, {}, {}}},
        {"gesture recognizers", "iOS.CocoaTouch",
         R"(<longPressGestureRecognizer id="1"/><pongPressGestureRecognizer id="2"/><panGestureRecognizer id="3"/>)"
         R"(<pinchGestureRecognizer id="4"/><rotationGestureRecognizer id="5"/><screenEdgePanGestureRecognizer id="6"/>)"
         R"(<swipeGestureRecognizer id="7"/><tapGestureRecognizer id="8"/><gestureRecognizer id="9"/>)"
         R"(<clickGestureRecognizer id="10"/><magnificationGestureRecognizer id="11"/><pressGestureRecognizer id="12"/>)",
         {{}, {}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto document = test::parseObjects(c.runtime, c.body);
        // Fatal on failure, because the next line dereferences the container.
        ASSERT_NE(document->objects(), nullptr);
        EXPECT_EQ(listsOf(*document->objects()), c.lists);
        // The document's accessors must agree with the lists of its container.
        EXPECT_EQ(idsOf(document->views()), c.lists.views);
        EXPECT_EQ(idsOf(document->cells()), c.lists.cells);
        EXPECT_EQ(idsOf(document->viewControllers()), c.lists.viewControllers);
        EXPECT_EQ(idsOf(document->windows()), c.lists.windows);
    }
}

TEST(ObjectsElement, OwnTagsComeBeforeTheFactory)
{
    const auto document = test::parseObjects(
        "iOS.CocoaTouch", R"(<placeholder placeholderIdentifier="IBFilesOwner" id="-1"/><view id="v"/>)"
                          R"(<customObject id="c" customClass="Thing"><odd/></customObject>)");
    const auto& objects = *document->objects();
    ASSERT_EQ(objects.elements().size(), 3u);
    EXPECT_NE(std::dynamic_pointer_cast<PlaceholderElement>(objects.elements()[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ViewElement>(objects.elements()[1]), nullptr);
    // The custom object keeps its place among the elements but isn't processed: its child odd
    // leaves no error, and the context's registry doesn't hold it.
    const auto& custom = objects.elements()[2];
    EXPECT_EQ(simpleTypeNameOf(*custom), "NonProcessibleElement");
    EXPECT_TRUE(custom->processingErrors().empty());
    const auto& registry = document->context()->elements();
    EXPECT_EQ(std::find(registry.begin(), registry.end(), custom), registry.end());
    EXPECT_EQ(idsOf(objects.views()), std::vector<std::string>{"v"});
    EXPECT_TRUE(objects.processingErrors().empty());
}

TEST(ObjectsElement, AnAppKitMenuIsAFileOfItsOwn)
{
    // The tag is the same in both runs, so the runtime alone decides the trait. The first entry
    // spells out std::pair to fix the element type for the second.
    for (const auto& [runtime, isFile] : {std::pair{"MacOSX.Cocoa", true}, {"iOS.CocoaTouch", false}}) {
        SCOPED_TRACE(runtime);
        const auto document = test::parseObjects(runtime, R"(<menu id="m"/>)");
        const auto& menu = document->objects()->elements().front();
        EXPECT_EQ(menu->traits().contains(ElementTraits::definesFileUnit), isFile);
    }
}

TEST(ObjectsElement, UnknownTagsAndAttributesAreRecordedOnce)
{
    const auto document = test::parseDocument(test::documentXML(
        "iOS.CocoaTouch", R"(<objects odd="1"><frobnicator/><view id="v"/><Button/></objects>)"));
    const auto& errors = document->objects()->processingErrors();
    // One error gathers the attributes and another the elements, in that order. The two unknown
    // tags share an error although a valid view stands between them, and they keep document order
    // in nodes.
    ASSERT_EQ(errors.size(), 2u);
    const auto* attributes = errors[0].kind().as<Kind::UnknownAttributes>();
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->names, std::vector<std::string>{"odd"});
    const auto* elements = errors[1].kind().as<Kind::UnknownElements>();
    ASSERT_NE(elements, nullptr);
    ASSERT_EQ(elements->nodes.size(), 2u);
    EXPECT_EQ(elements->nodes[0]->tag().name(), "frobnicator");
    EXPECT_EQ(elements->nodes[1]->tag().name(), "Button");
}

TEST(DocumentElement, KeepsTheLastObjectsContainerAndReadsItsTint)
{
    const auto document = test::parseDocument(test::documentXML(
        "iOS.CocoaTouch", R"(<objects><view id="a"/></objects><objects><view id="b"/></objects>)"
                          R"(<color key="tintColor" systemColor="systemRedColor"/>)"
                          R"(<resources><image name="x"/></resources><dependencies/><device id="d"/>)"));
    // The accessors follow the second container, so "a" is gone from the views, yet both
    // containers remain among the document's elements.
    EXPECT_EQ(idsOf(document->views()), std::vector<std::string>{"b"});
    EXPECT_EQ(document->elementsFor<ObjectsElement>().size(), 2u);
    const auto tint = document->propertyFor<ColorProperty>();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->color(), ColorProperty::Color::system("systemRedColor"));
    // The tint is kept for reading, but its traits keep it out of the generated code.
    EXPECT_FALSE(tint->traits().isEncodable());
    EXPECT_TRUE(document->processingErrors().empty());
}

TEST(DocumentElement, AnEmptyDocumentHasNoObjects)
{
    const auto document = DocumentElement::makeEmpty();
    // Without a container the pointer is null, and the accessors below have to return empty lists
    // instead of following it.
    EXPECT_EQ(document->objects(), nullptr);
    EXPECT_TRUE(document->views().empty());
    EXPECT_TRUE(document->windows().empty());
    EXPECT_TRUE(document->cells().empty());
    EXPECT_TRUE(document->viewControllers().empty());
}

}  // namespace
}  // namespace ondrix
