/*
 * Checks how the connections of an interface object are read and what code its actions give. Small
 * cases build a node tree by hand, make one object from it and ask its actions for code units;
 * wider ones parse or generate a whole document from text. AppKit actions become a target and an
 * action assignment, UIKit actions one addTarget call, and an action that cannot be written
 * properly still yields units, marked with errors so that they are left out. Most checks therefore
 * look at three things together: the text, the mark and the reported errors.
 */
#include "Support/ContextTestSupport.h"
#include "Support/DocumentFixtures.h"
#include "Support/GenerationTestSupport.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Generation/Context/UnitGeneratorContext.h"
#include "OndrixKit/Parsing/Elements/Connections/ActionProperty.h"
#include "OndrixKit/Parsing/Elements/Connections/BindingElement.h"
#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

#include "vynRuntime/RuntimeInfo.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ondrix {
namespace {

using test::tag;

// An object of the runtime (a "button" tag unless named) holding the given connections children; the registry
// is emptied on exit.
struct Connected {
    // The children are wrapped in a "connections" tag under the control, which is where the object
    // looks for its actions. The fixed id "b1" is enough because each context holds a single
    // control.
    explicit Connected(TargetRuntime runtime, std::vector<std::shared_ptr<qo::Node>> children,
                       const std::string& control = "button")
        : context(std::make_shared<DocumentContext>(runtime)),
          object(makeElement<ObjectElement>(tag(control, {{"id", "b1"}}, {tag("connections", {}, std::move(children))}),
                                            context))
    {
    }
    // The body of a destructor runs before the members are released, so the context and the object
    // both still exist while the registry is emptied.
    ~Connected() { context->removeAllElements(); }

    // Declared before the object on purpose: members are initialized in this order, and making the
    // object needs the context.
    std::shared_ptr<DocumentContext> context;
    std::shared_ptr<ObjectElement> object;
};

// Shows the three outcomes of a target. It is "self" on AppKit when the id equals that of the
// object the file generates, nil for any other AppKit target, and nil on UIKit whatever the
// destination is.
TEST(ActionProperty, TargetActionCodeAndErrorsByRuntime)
{
    // Descriptions are compared as a whole, including the number after the class name, so a change
    // of that number has to be carried over to these texts.
    const std::string missedDestination =
        "ActionProperty:44 - Missed key \"destination\" for \"ActionProperty\".";
    const struct {
        const char* name;
        TargetRuntime runtime;
        qo::NodeAttributes attributes;
        std::vector<std::string> code;
        std::vector<std::string> errors;
        // Rows that are written out normally can omit this, but a row that names another file
        // object has to spell it out first, since the values are given by position.
        bool isLeftOut = false;
        // The object the file generates.
        std::string fileObject = "vc";
    } cases[] = {
        {"AppKit writes a nil target for the File's Owner", TargetRuntime::macOS,
         {{"selector", "addItem:"}, {"target", "-2"}, {"id", "a1"}},
         {"target = nil", "action = Selector(\"addItem:\")"}, {}},
        {"AppKit aims an action at the object its file generates with self", TargetRuntime::macOS,
         {{"selector", "addItem:"}, {"target", "vc"}, {"id", "a1"}},
         {"target = self", "action = Selector(\"addItem:\")"}, {}},
        {"an object the file does not generate stays nil", TargetRuntime::macOS,
         {{"selector", "addItem:"}, {"target", "vc"}, {"id", "a1"}},
         {"target = nil", "action = Selector(\"addItem:\")"}, {}, false, "other"},
        {"UIKit keeps nil, which starts the responder chain at the control", TargetRuntime::iOS,
         {{"selector", "go:"}, {"destination", "vc"}, {"eventType", "touchUpInside"}, {"id", "a1"}},
         {"addTarget(nil, action: Selector(\"go:\"), for: .touchUpInside)"}, {}},
        {"UIKit without a destination", TargetRuntime::iOS,
         {{"selector", "addItem:"}, {"target", "-2"}, {"id", "a1"}},
         {"addTarget(nil, action: Selector(\"addItem:\"), for: nil)"}, {missedDestination}, true},
        {"UIKit event", TargetRuntime::iOS,
         {{"selector", "changed:"}, {"destination", "-1"}, {"eventType", "valueChanged"}, {"id", "a1"}},
         {"addTarget(nil, action: Selector(\"changed:\"), for: .valueChanged)"}, {}},
        {"tvOS reads the destination too", TargetRuntime::tvOS,
         {{"selector", "go"}, {"destination", "x"}, {"eventType", "primaryActionTriggered"}, {"id", "a1"}},
         {"addTarget(nil, action: Selector(\"go\"), for: .primaryActionTriggered)"}, {}},
        {"missing keys still give code", TargetRuntime::macOS, {},
         {"target = nil", "action = Selector(\"\")"},
         {"ActionProperty:30 - Missed key \"id\" for \"ActionProperty\".",
          "ActionProperty:36 - Missed key \"selector\" for \"ActionProperty\".",
          "ActionProperty:53 - Missed key \"target\" for \"ActionProperty\"."}},
        {"selector text is escaped", TargetRuntime::macOS,
         {{"selector", "a\"), evil(\""}, {"target", "t"}, {"id", "a1"}},
         {"target = nil", "action = Selector(\"a\\\"), evil(\\\"\")"}, {}},
        {"an event that is no case name is refused", TargetRuntime::iOS,
         {{"selector", "s"}, {"destination", "d"}, {"eventType", "touchUpInside), evil("}, {"id", "a1"}},
         {"addTarget(nil, action: Selector(\"s\"), for: nil)"},
         {"ActionProperty:48 - Unexpected value \"touchUpInside), evil(\" for key \"eventType\"."}, true},
    };
    // Each row gets its own object and context, so neither ids nor errors carry over to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Connected connected(c.runtime, {tag("action", c.attributes)});
        const auto& actions = connected.object->connections()->actions();
        // Stops the test here if the action was not read, because the lines below index the list.
        ASSERT_EQ(actions.size(), 1u);
        // The id passed in decides about "self". A target "vc" gives "target = self" when the file
        // generates "vc" and "target = nil" when it generates "other".
        const auto code = actions[0]->targetActionCode(c.fileObject);
        EXPECT_EQ(test::textsOf(code), c.code);
        // "for: nil" does not compile: such a line is marked to be left out of the method.
        for (const auto& unit : code)
            EXPECT_EQ(unit->hasErrors(), c.isLeftOut);
        // Errors of reading do not settle whether the code is left out. Without any attributes the
        // AppKit row reports three missed keys and still keeps its code, while the UIKit row
        // without an event reports only the missed destination and has its line marked.
        EXPECT_EQ(test::errorDescriptions(actions[0]->processingErrors()), c.errors);
        // An action is not written the way encodable properties are; its code comes from
        // targetActionCode alone.
        EXPECT_FALSE(actions[0]->traits().contains(PropertyTraits::isEncodableProperty));
    }
}

// A trigger names the member the selector is set on; one the control does not have is reported and its
// action left out rather than made the click action.
TEST(ActionProperty, TriggerSetsTheDoubleActionOfControlsThatHaveOne)
{
    // The button and the unknown trigger are the two ways to fail: a known trigger on a control
    // without that member, and a trigger that no control here has. Both fall back to "action" in
    // the text.
    const struct {
        const char* control;
        const char* trigger;
        std::vector<std::string> code;
        bool isLeftOut;
    } cases[] = {
        {"tableView", "doubleAction", {"target = self", "doubleAction = Selector(\"open:\")"}, false},
        {"outlineView", "doubleAction", {"target = self", "doubleAction = Selector(\"open:\")"}, false},
        {"browser", "doubleAction", {"target = self", "doubleAction = Selector(\"open:\")"}, false},
        {"button", "doubleAction", {"target = self", "action = Selector(\"open:\")"}, true},
        {"tableView", "tripleAction", {"target = self", "action = Selector(\"open:\")"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.trigger);
        // The target is the same id that is passed as the file's object below, so each row gives
        // "target = self" and the rows differ only in the member that takes the selector.
        Connected connected(TargetRuntime::macOS,
                            {tag("action", {{"trigger", c.trigger}, {"selector", "open:"}, {"target", "vc"}, {"id", "a"}})},
                            c.control);
        // The reference points into the object held by "connected", which has to outlive it. An
        // empty list would throw here instead of reading past the end.
        const auto& action = *connected.object->connections()->actions().at(0);
        const auto code = action.targetActionCode("vc");
        EXPECT_EQ(test::textsOf(code), c.code);
        // Both units carry the mark, the target line included. Leaving out the selector alone
        // would keep a target assignment with nothing to call.
        for (const auto& unit : code)
            EXPECT_EQ(unit->hasErrors(), c.isLeftOut);
        const auto errors = test::errorDescriptions(action.processingErrors());
        // Rows that are kept end here; the checks below are about the one error of a refused
        // trigger.
        if (!c.isLeftOut) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        // Needed before the first error is indexed, and it also shows that a refused trigger is
        // not reported twice.
        ASSERT_EQ(errors.size(), 1u);
        // Only the beginning and the end of the message are compared, which leaves the number
        // between them open. For "tripleAction" the end is: Unexpected value "tripleAction" for
        // key "trigger".
        EXPECT_TRUE(errors[0].starts_with("ActionProperty:")) << errors[0];
        EXPECT_TRUE(errors[0].ends_with(std::string(" - Unexpected value \"") + c.trigger + "\" for key \"trigger\"."))
            << errors[0];
    }

    // UIKit actions have no trigger.
    Connected uiKit(TargetRuntime::iOS, {tag("action", {{"trigger", "doubleAction"}, {"selector", "s"},
                                                        {"destination", "d"}, {"eventType", "touchUpInside"},
                                                        {"id", "a"}})});
    // On UIKit the same attribute is a stranger, so the error is about an unknown attribute and
    // not about an unexpected value.
    const auto errors = uiKit.object->connections()->actions().at(0)->processingErrors();
    ASSERT_EQ(errors.size(), 1u);
    // The cast gives a null pointer when the error is of another kind, so this has to stop the
    // test before the next line reads through it.
    ASSERT_NE(errors[0].kind().as<OndrixError::Kind::UnknownAttributes>(), nullptr);
    EXPECT_EQ(errors[0].kind().as<OndrixError::Kind::UnknownAttributes>()->names, std::vector<std::string>{"trigger"});
}

// One set of attributes is read under three runtimes, so any difference in the fields comes from
// the runtime and not from the input.
TEST(ActionProperty, FieldsFollowTheRuntime)
{
    // Holds both "target" and "destination" with different values, "t" and "d", so that the result
    // shows which of the two was read.
    const qo::NodeAttributes attributes{
        {"selector", "s:"}, {"id", "a1"}, {"target", "t"}, {"destination", "d"}, {"eventType", "touchUpInside"}};
    // The last row reads neither key: its target stays the empty string and its event has no
    // value, though both attributes are present.
    const struct {
        TargetRuntime runtime;
        std::string target;
        std::optional<std::string> eventType;
    } cases[] = {
        {TargetRuntime::macOS, "t", std::nullopt},
        {TargetRuntime::iOS, "d", "touchUpInside"},
        {TargetRuntime::wOS, "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.runtime)));
        Connected connected(c.runtime, {tag("action", attributes)});
        const auto& action = *connected.object->connections()->actions().at(0);
        EXPECT_EQ(action.selector(), "s:");
        EXPECT_EQ(action.id(), "a1");
        EXPECT_EQ(action.target(), c.target);
        EXPECT_EQ(action.eventType(), c.eventType);
        // Attributes that a runtime does not use are still known. On macOS the "destination" and
        // "eventType" given here are passed over without an error.
        EXPECT_TRUE(action.processingErrors().empty());
    }
}

// Strange attributes are gathered into one error with all their names, so a tag with many of them
// does not flood the report.
TEST(ActionProperty, UnknownAttributesAreOneError)
{
    Connected connected(TargetRuntime::macOS,
                        {tag("action", {{"selector", "s"}, {"target", "t"}, {"id", "a"}, {"odd", "1"}, {"more", "2"}})});
    const auto errors = connected.object->connections()->actions().at(0)->processingErrors();
    ASSERT_EQ(errors.size(), 1u);
    ASSERT_NE(errors[0].kind().as<OndrixError::Kind::UnknownAttributes>(), nullptr);
    // The names keep the order in which the attributes were given, "odd" before "more".
    EXPECT_EQ(errors[0].kind().as<OndrixError::Kind::UnknownAttributes>()->names,
              (std::vector<std::string>{"odd", "more"}));
}

TEST(ConnectionsElement, ControlsWriteEveryActionInDocumentOrderOnTheirVariable)
{
    // The outlet between the two actions must neither give code nor break their order.
    Connected connected(TargetRuntime::macOS,
                        {tag("action", {{"selector", "first:"}, {"target", "t"}, {"id", "a1"}}),
                         tag("outlet", {{"property", "delegate"}, {"destination", "x"}, {"id", "o1"}}),
                         tag("action", {{"selector", "second:"}, {"target", "t"}, {"id", "a2"}}, {}, {3, 0})});
    const auto units = connected.object->connections()->targetActionCode();
    // The units come without a receiver. Whoever writes them puts the variable and a dot in front,
    // done here by hand with "button" to get complete lines.
    std::vector<CodeUnitPtr> qualified;
    for (const auto& unit : units)
        qualified.push_back(unit->prepending(SourceCode::variableName("button") + SourceCode::dot()));
    // Each action gives two units, and the pairs stay together: units 0 and 1 belong to the first
    // action, 2 and 3 to the second.
    EXPECT_EQ(test::textsOf(qualified),
              (std::vector<std::string>{"button.target = nil", "button.action = Selector(\"first:\")",
                                        "button.target = nil", "button.action = Selector(\"second:\")"}));
    const auto& actions = connected.object->connections()->actions();
    // Each unit remembers the node it came from. The first and the last unit are traced back to
    // different actions, which would fail if all units were tied to the control or to one action.
    EXPECT_EQ(units[0]->identities()[0]->nodeID(), actions[0]->nodeID());
    EXPECT_EQ(units[3]->identities()[0]->nodeID(), actions[1]->nodeID());
    EXPECT_NE(actions[0]->nodeID(), actions[1]->nodeID());
    for (const auto& unit : units) {
        EXPECT_FALSE(unit->hasErrors());
        // No attribute is named, because the line stands for the action as a whole and not for a
        // single key of it.
        EXPECT_EQ(unit->identities()[0]->attributeID(), std::nullopt);
    }
}

// The setupUI lines of the one generated file that write the actions, and the document's errors.
std::pair<std::vector<std::string>, std::vector<std::string>> actionLines(std::string_view runtime,
                                                                         std::string_view objects)
{
    // A static setting, so it holds beyond this call. It is set each time before anything is
    // generated.
    qo::RuntimeInfo::setUnitTesting(false);
    const auto result = test::generatedObjects(runtime, objects);
    std::vector<std::string> lines;
    // With no file or several, the lines come back empty, so the comparison in the calling test
    // fails rather than looking at the wrong file.
    if (result.files.size() != 1)
        return {lines, {}};
    std::istringstream text(result.files[0].text());
    for (std::string line; std::getline(text, line);) {
        // The dots and spaces in the searched texts pick out assignments on a variable. A matching
        // line holds more than blanks, so the search for its first other character always finds
        // one and the indentation can be cut off.
        if (line.find("addTarget") != std::string::npos || line.find(".target = ") != std::string::npos ||
            line.find(".action = ") != std::string::npos)
            lines.push_back(line.substr(line.find_first_not_of(' ')));
    }
    // Errors are gathered from the whole result, so those of the action and those of the control
    // that writes it arrive in one list.
    return {lines, test::errorDescriptions(flattenErrors(result))};
}

// Goes through complete generation, unlike the tests above, and so also covers the variable in
// front of each line and the choice of the file's object.
TEST(ConnectionsElement, ControlsOfBothToolkitsWriteTheirActionsOnTheirVariable)
{
    // The view is the class of the file: an action aimed at it targets self.
    const auto [appKit, appKitErrors] = actionLines(
        "MacOSX.Cocoa", "<customView id=\"v\"><subviews><button id=\"b\"><connections>"
                        "<action selector=\"addItem:\" target=\"-2\" id=\"a1\"/>"
                        "<action selector=\"removeItem:\" target=\"v\" id=\"a2\"/></connections></button>"
                        "</subviews></customView>");
    // Both targets are resolved against the generated class: "-2" is not its id and gives nil, "v"
    // is and gives self.
    EXPECT_EQ(appKit, (std::vector<std::string>{"button.target = nil", "button.action = Selector(\"addItem:\")",
                                                "button.target = self", "button.action = Selector(\"removeItem:\")"}));
    EXPECT_TRUE(appKitErrors.empty());

    // The first action has a "target" but neither destination nor event, and the second has both.
    // One line of code is therefore expected from two actions.
    const auto [uiKit, uiKitErrors] = actionLines(
        "iOS.CocoaTouch", "<view id=\"v\"><subviews><button id=\"b\"><connections>"
                          "<action selector=\"addItem:\" target=\"-2\" id=\"a1\"/>"
                          "<action selector=\"changed:\" destination=\"-1\" eventType=\"valueChanged\" id=\"a2\"/>"
                          "</connections></button></subviews></view>");
    // Before: "button.addTarget(nil, action: Selector("addItem:"), for: nil)"; without an event the line is
    // left out and the control reports it.
    ASSERT_EQ(uiKit.size(), 1u);
    // Only the end is compared, which leaves the name of the variable open.
    EXPECT_TRUE(uiKit[0].ends_with(".addTarget(nil, action: Selector(\"changed:\"), for: .valueChanged)")) << uiKit[0];
    // Both errors come from the first action. The missed destination is noted by the action
    // itself, and the missed event by the control that had to leave the line out.
    ASSERT_EQ(uiKitErrors.size(), 2u);
    EXPECT_EQ(uiKitErrors[0], "ActionProperty:44 - Missed key \"destination\" for \"ActionProperty\".");
    EXPECT_TRUE(uiKitErrors[1].starts_with("UKControlElement:")) << uiKitErrors[1];
    EXPECT_TRUE(uiKitErrors[1].ends_with(" - Missed key \"eventType\" for \"ActionProperty\".")) << uiKitErrors[1];
}

TEST(ConnectionsElement, AnObjectWithoutConnectionsHasNoTargetActionCode)
{
    test::ScopedContext scope;
    const auto object = makeElement<ObjectElement>(tag("button", {{"id", "b"}}), scope.context);
    const UnitGeneratorContext file(object, test::pinnedSettings());
    // An object with no "connections" child at all has to give an empty list, so callers need not
    // test for the child first.
    EXPECT_TRUE(targetActionCode(*object, file).empty());
}

TEST(ConnectionsElement, SeguesBindingsAndOutletsAreSilentAndStrangersAreReportedOnce)
{
    // The first three children are kinds that are known but give nothing here. The binding also
    // carries nested options with a made-up key, which must stay silent too.
    Connected connected(
        TargetRuntime::macOS,
        {tag("segue", {{"destination", "x"}, {"kind", "show"}, {"id", "s1"}}),
         tag("binding", {{"destination", "x"}, {"name", "value"}, {"keyPath", "values.a"}, {"id", "b1"}},
             {tag("dictionary", {{"key", "options"}}, {tag("bool", {{"key", "NSOdd"}, {"value", "YES"}})})}),
         tag("outletCollection", {{"property", "items"}, {"destination", "x"}, {"id", "c1"}}),
         tag("unexpected"), tag("alsoUnexpected")});
    const auto& connections = *connected.object->connections();
    // The parent link leads back to the very object that holds the connections, not to a copy.
    EXPECT_EQ(connections.parent(), connected.object);
    EXPECT_TRUE(connections.actions().empty());
    EXPECT_TRUE(connections.traits() == ElementTraits());
    // Collected through all levels, so an error from inside the binding's dictionary would be
    // counted as well.
    const auto errors = connections.recursiveAllProcessingErrors();
    // Two strange tags give one error that lists both nodes, in the way strange attributes of an
    // action are gathered.
    ASSERT_EQ(errors.size(), 1u);
    const auto* unknown = errors[0].kind().as<OndrixError::Kind::UnknownElements>();
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->nodes.size(), 2u);
}

TEST(ConnectionsElement, AnOutletNamesItsDestination)
{
    // The outlet sits in the placeholder and points by id at a view that comes later in the
    // document. The name can therefore be settled only by looking through the connections of other
    // elements.
    const auto document = test::parseObjects(
        "iOS.CocoaTouch",
        "<placeholder placeholderIdentifier=\"IBFilesOwner\" id=\"-1\"><connections>"
        "<outlet property=\"titleLabel\" destination=\"x1\" id=\"o1\"/></connections></placeholder>"
        "<view id=\"x1\"/>");
    const auto views = document->views();
    // The placeholder is not counted among the views, so the first entry is the view with the id
    // "x1".
    ASSERT_EQ(views.size(), 1u);
    // The property of the outlet, "titleLabel", becomes the variable name of the view it points
    // at.
    EXPECT_EQ(views[0]->resolvedVariableName(), "titleLabel");
}

TEST(BindingElement, BindingsAndArrayControllersAreReadWithoutCode)
{
    // The row with a strange attribute also lacks a destination and a key path. Its count of one
    // leaves no room for errors about those, so a binding may omit them.
    const struct {
        const char* name;
        std::string objects;
        std::size_t errors;
    } cases[] = {
        {"binding with its options",
         "<customObject id=\"o\"/><view id=\"v\"><connections><binding destination=\"o\" name=\"value\" "
         "keyPath=\"selection.name\" previousBinding=\"p\" id=\"b\"><dictionary key=\"options\"><string "
         "key=\"NSOdd\">x</string></dictionary></binding></connections></view>",
         0},
        {"binding with a strange attribute",
         "<view id=\"v\"><connections><binding name=\"value\" odd=\"1\" id=\"b\"/></connections></view>", 1},
        {"array controller with declared keys",
         "<arrayController id=\"a\" userLabel=\"Items\" customClass=\"C\" selectsInsertedObjects=\"NO\">"
         "<declaredKeys><string>name</string></declaredKeys></arrayController>",
         0},
        {"array controller with a strange attribute",
         "<arrayController id=\"a\" automaticallyPreparesContent=\"YES\"/>", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto document = test::parseObjects("MacOSX.Cocoa", c.objects);
        // Only the number of errors is compared, over the whole document, so the other objects of
        // a row must be free of errors as well.
        EXPECT_EQ(document->recursiveAllProcessingErrors().size(), c.errors);
        // Looks up the elements by type in the registry of the document. In rows without a binding
        // this loop has nothing to visit, and the same holds for the array controllers below.
        for (const auto& element : document->context()->elementsOf<BindingElement>())
            EXPECT_TRUE(element->traits() == ElementTraits());
        for (const auto& element : document->context()->elementsOf<ArrayControllerElement>())
            EXPECT_TRUE(element->traits() == ElementTraits());
    }
}

}  // namespace
}  // namespace ondrix
