/*
 * Parses small XML snippets into a document and examines the ViewElement that results. The tests
 * start with single attributes and children, go on to lookups in the subview tree and to children
 * claimed by their key, and finish with constructors, aliases, constraints and gesture
 * recognizers. parseView supplies the first view, and propertyOf finds a property by its XML
 * attribute. Errors are kept on the element or property they concern, so a test reads them from
 * the right level. The tests that use prepare() read names or constraints only after calling it.
 */
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Generation/Context/UnitGeneratorContext.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Document/MetadataElements.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizerElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"
#include "OndrixKit/Parsing/Elements/View/Properties/AutoresizingMaskProperty.h"
#include "OndrixKit/Parsing/Elements/View/Properties/LayoutGuideProperty.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Encoding/Constructors/CodingConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ViewConstructor.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/EdgeInsetsProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using Kind = OndrixError::Kind;

// Keeps the document next to the view taken from it. The view is null when the document contains
// none.
struct ParsedView {
    std::shared_ptr<DocumentElement> document;
    std::shared_ptr<ViewElement> view;
};

// Returns the first view only; others are reached through the document.
ParsedView parseView(std::string_view runtime, std::string_view viewXML)
{
    ParsedView parsed;
    parsed.document = test::parseObjects(runtime, viewXML);
    const auto views = parsed.document->views();
    if (!views.empty())
        parsed.view = views.front();
    return parsed;
}

// Matches the name used in the XML, not the Swift name: "hidden" finds the property that is
// written as isHidden. Gives the first match, or null.
std::shared_ptr<Property> propertyOf(const Element& element, std::string_view attribute)
{
    for (const auto& property : element.properties()) {
        if (property->attributeID() == attribute)
            return property;
    }
    return nullptr;
}

TEST(ViewElement, AttributeTable)
{
    struct Case {
        std::string_view runtime;
        std::string attribute;
        std::string value;
        std::string type;
        std::string name;
        bool isEncodable;
        // Has a default so that rows for values other than the default can leave it out.
        bool isDefault = false;
    };
    // A row differs from its neighbours in one respect. "opaque" is not written for either value,
    // although only YES is the default. multipleTouchEnabled is written for YES on iOS, not for
    // YES on AppleTV, and not for NO, which equals the default. Attributes such as misplaced or
    // verifyAmbiguity are read without errors but not written.
    const std::vector<Case> cases = {
        {"iOS.CocoaTouch", "hidden", "YES", "BoolProperty", "isHidden", true},
        {"iOS.CocoaTouch", "clipsSubviews", "YES", "BoolProperty", "clipsToBounds", true},
        {"iOS.CocoaTouch", "opaque", "NO", "BoolProperty", "isOpaque", false, false},
        {"iOS.CocoaTouch", "opaque", "YES", "BoolProperty", "isOpaque", false, true},
        {"iOS.CocoaTouch", "multipleTouchEnabled", "YES", "BoolProperty", "isMultipleTouchEnabled", true},
        {"AppleTV", "multipleTouchEnabled", "YES", "BoolProperty", "isMultipleTouchEnabled", false},
        {"iOS.CocoaTouch", "multipleTouchEnabled", "NO", "BoolProperty", "isMultipleTouchEnabled", false, true},
        {"iOS.CocoaTouch", "tag", "5", "IntProperty", "tag", true},
        {"iOS.CocoaTouch", "alpha", "0.5", "FloatProperty", "alpha", true},
        {"iOS.CocoaTouch", "autoresizesSubviews", "NO", "BoolProperty", "autoresizesSubviews", true},
        {"iOS.CocoaTouch", "restorationIdentifier", "r", "StringProperty", "restorationIdentifier", true},
        {"iOS.CocoaTouch", "translatesAutoresizingMaskIntoConstraints", "NO", "BoolProperty",
         "translatesAutoresizingMaskIntoConstraints", true},
        {"iOS.CocoaTouch", "misplaced", "YES", "BoolProperty", "misplaced", false},
        {"iOS.CocoaTouch", "fixedFrame", "YES", "BoolProperty", "fixedFrame", false},
        {"iOS.CocoaTouch", "key", "view", "AttributeProperty", "key", false},
        {"iOS.CocoaTouch", "placeholderIntrinsicWidth", "20", "IntProperty", "placeholderIntrinsicWidth", false},
        {"iOS.CocoaTouch", "interfaceStyle", "dark", "NonEncodableAttributeProperty", "interfaceStyle", false},
        {"iOS.CocoaTouch", "verifyAmbiguity", "off", "EnumerationProperty", "verifyAmbiguity", false},
        {"iOS.CocoaTouch", "semanticContentAttribute", "playback", "SemanticProperty", "semanticContentAttribute", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.runtime) + " " + c.attribute + "=" + c.value);
        // One attribute per parsed view, so no other attribute can influence whether it is
        // written.
        const auto parsed =
            parseView(c.runtime, "<view id=\"v\" " + c.attribute + "=\"" + c.value + "\"/>");
        ASSERT_NE(parsed.view, nullptr);
        const auto property = propertyOf(*parsed.view, c.attribute);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(simpleTypeNameOf(*property), c.type);
        EXPECT_EQ(property->expression().name(), c.name);
        EXPECT_EQ(property->traits().isEncodable(), c.isEncodable);
        // Checked apart from isEncodable, because the two are not opposites: opaque="NO" is
        // neither encodable nor a default.
        EXPECT_EQ(property->traits().contains(PropertyTraits::isDefaultProperty), c.isDefault);
        EXPECT_TRUE(parsed.view->allProcessingErrors().empty());
    }
}

TEST(ViewElement, VerifyAmbiguityTakesOnlyItsTwoWords)
{
    // An empty second string marks the rejected word: "on" is not accepted, and the property then
    // stores an empty value.
    for (const auto& [value, stored] : {std::pair{"off", "off"}, {"ignoreSizes", "ignoreSizes"}, {"on", ""}}) {
        SCOPED_TRACE(value);
        const auto parsed = parseView("iOS.CocoaTouch", std::string("<view id=\"v\" verifyAmbiguity=\"") + value + "\"/>");
        const auto property = std::dynamic_pointer_cast<EnumerationProperty>(propertyOf(*parsed.view, "verifyAmbiguity"));
        // The property exists even for a rejected value, and the error sits on it.
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->enumerationValue(), stored);
        // Tests the first character, so the accepted words end here and only "on" goes on to the
        // error checks.
        if (*stored) {
            EXPECT_TRUE(property->processingErrors().empty());
            continue;
        }
        ASSERT_EQ(property->processingErrors().size(), 1u);
        const OndrixError& error = property->processingErrors().front();
        EXPECT_NE(error.kind().as<Kind::UnableToEncodeEnumeration>(), nullptr);
        // Path and number are literals recorded with the error, so they have to change together
        // with the recorded position.
        EXPECT_EQ(error.file(), "OndrixKit/Parsing/Elements/View/ViewElement");
        EXPECT_EQ(error.line(), 110);
        EXPECT_EQ(error.attributeID(), "verifyAmbiguity");
    }
}

TEST(ViewElement, FixedFrameAndTranslatesDecideWhatIsWritten)
{
    struct Case {
        const char* name;
        std::string attributes;
        bool translatesIsEncodable;
        bool frameIsEncodable;
    };
    // The frame is left out only when translation is off and the frame is not fixed, since
    // constraints then decide the layout. fixedFrame="YES" reverses both results: with translation
    // "NO", the frame is written and the translates line is dropped. fixedFrame="NO" behaves as if
    // the attribute were absent.
    const std::vector<Case> cases = {
        {"fixed frame, no translation", R"(fixedFrame="YES" translatesAutoresizingMaskIntoConstraints="NO")", false, true},
        {"laid out by constraints", R"(translatesAutoresizingMaskIntoConstraints="NO")", true, false},
        {"translating", R"(translatesAutoresizingMaskIntoConstraints="YES")", true, true},
        {"frame not fixed", R"(fixedFrame="NO" translatesAutoresizingMaskIntoConstraints="NO")", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseView("iOS.CocoaTouch", "<view id=\"v\" " + c.attributes +
                                                            R"(><rect key="frame" x="0" y="0" width="10" height="20"/></view>)");
        ASSERT_NE(parsed.view->translatesAutoresizingMask(), nullptr);
        EXPECT_EQ(parsed.view->translatesAutoresizingMask()->traits().isEncodable(), c.translatesIsEncodable);
        ASSERT_NE(parsed.view->frame(), nullptr);
        EXPECT_EQ(parsed.view->frame()->traits().contains(ElementTraits::isEncodableElement), c.frameIsEncodable);
        // Must agree with the trait above: the frame is the only property element here, so the
        // count is one or zero.
        EXPECT_EQ(parsed.view->encodablePropertyElements().size(), c.frameIsEncodable ? 1u : 0u);
        // Being left out of the output does not remove a property: id and translates make 2, and
        // fixedFrame makes 3.
        EXPECT_EQ(parsed.view->properties().size(), c.attributes.find("fixedFrame") == std::string::npos ? 2u : 3u)
            << "the id and the attributes all stay in the list";
    }
}

TEST(ViewElement, ContentStretchIsNeverWrittenAndLeavesTheFrame)
{
    const auto parsed = parseView("iOS.CocoaTouch", R"(<view id="v"><rect key="frame" x="0" y="0" width="1" height="1"/>)"
                                                    R"(<rect key="contentStretch" x="0" y="0" width="1" height="1"/></view>)");
    ASSERT_EQ(parsed.view->elementsFor<RectElement>().size(), 2u);
    // Both rects are kept in document order, so index 1 is the contentStretch one.
    const auto stretch = parsed.view->elementsFor<RectElement>()[1];
    EXPECT_NE(stretch, parsed.view->frame());
    // The later rect must not replace the frame; the key decides, not the position.
    EXPECT_EQ(parsed.view->frame()->propertyName(), "frame");
    EXPECT_EQ(parsed.view->encodablePropertyElements(), std::vector<std::shared_ptr<Element>>{parsed.view->frame()});
    EXPECT_TRUE(parsed.view->encodableElements().empty());
}

TEST(ViewElement, ChildrenOfTheTableAndUnreadTags)
{
    // The "odd" attributes are the only unknown ones. The nil child and the content of animations
    // are passed over without an error, and a point is read although nothing is written for it.
    const auto parsed = parseView("iOS.CocoaTouch", R"(<view id="v"><frame minX="1" width="2" odd="3"/><nil key="x"/>)"
                                                    R"(<animations><anything at="all"/></animations>)"
                                                    R"(<freeformSimulatedSizeMetrics key="simulatedDestinationMetrics" odd="1"/>)"
                                                    R"(<point key="center" x="1" y="2"/><connections/></view>)");
    const auto& view = *parsed.view;
    // These are the view's own errors only; the two for "odd" are on the frame and the metrics
    // children checked below.
    EXPECT_TRUE(view.processingErrors().empty());
    const auto frames = view.elementsFor<ViewElement::FrameElement>();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames.front()->processingErrors().size(), 1u) << "the unknown frame attribute";
    const auto metrics = view.elementsFor<FreeformSimulatedSizeMetricsElement>();
    ASSERT_EQ(metrics.size(), 1u);
    EXPECT_EQ(metrics.front()->processingErrors().size(), 1u) << "the unknown size-metrics attribute";
    // The frame values are available for reading but none of them becomes a statement.
    for (const auto& property : frames.front()->properties())
        EXPECT_FALSE(property->traits().isEncodable());
    EXPECT_NE(view.connections(), nullptr);
    EXPECT_TRUE(view.encodableProperties().size() == 0u) << "the point is kept, not written";
}

TEST(ViewElement, IsCustomViewForEveryTagButView)
{
    const struct {
        const char* tag;
        bool isCustom;
        // customView keeps the type ID "View", so the type ID alone cannot tell it from a plain
        // view.
        const char* typeID;
    } cases[] = {{"view", false, "View"}, {"customView", true, "View"}, {"button", true, "Button"}};
    for (const auto& [tag, isCustom, typeID] : cases) {
        SCOPED_TRACE(tag);
        const auto parsed = parseView("iOS.CocoaTouch", std::string("<") + tag + " id=\"v\"/>");
        ASSERT_NE(parsed.view, nullptr);
        EXPECT_EQ(parsed.view->isCustomView(), isCustom);
        EXPECT_EQ(parsed.view->addSubelementMethodName(), "addSubview");
        EXPECT_EQ(parsed.view->typeID(), typeID);
    }
}

// root
//   a (id "x")
//     deep (id "y")
//   b (no id)
//     deeper (id "x")
constexpr const char* treeXML = R"(<view id="root"><subviews>)"
                                R"(<view id="x"><subviews><view id="y"/></subviews></view>)"
                                R"(<view><subviews><view id="x" userLabel="deeper"/></subviews></view>)"
                                R"(</subviews></view>)";

TEST(ViewElement, LookupsOverTheViewTree)
{
    const auto parsed = parseView("iOS.CocoaTouch", treeXML);
    const auto& root = *parsed.view;
    // The indexes and front() calls below rely on this count.
    ASSERT_EQ(root.subviews().size(), 2u);
    const auto a = root.subviews()[0];
    const auto b = root.subviews()[1];

    EXPECT_EQ(root.view("x"), a) << "a direct subview wins over a deeper one";
    EXPECT_EQ(root.view("y"), a->subviews().front());
    EXPECT_EQ(root.view(""), b) << "the empty identifier matches the first view without one";
    EXPECT_EQ(root.view("nothing"), nullptr);

    // The star marks a view with a user label, which tells the two views with id "x" apart.
    std::vector<std::string> recursive;
    for (const auto& view : root.recursiveSubviews())
        recursive.push_back(view->objectID() + (view->userLabel() ? "*" : ""));
    // Level by level: both direct subviews come first, then the child of each. Going depth first
    // would give "x", "y", "", "x*".
    EXPECT_EQ(recursive, (std::vector<std::string>{"x", "", "y", "x*"}));

    // Three matches for two identifiers, because "x" occurs twice and both views are returned,
    // whereas view("x") gives just one.
    const auto picked = ViewElement::objects(root.recursiveSubviews(), {"y", "x"});
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(picked[0], a) << "in the order of the objects, not of the identifiers";
    EXPECT_EQ(picked[1], a->subviews().front());
}

TEST(ViewElement, SubviewsTakeOnlyFactoryTags)
{
    // Only the label is a tag that the subview factory knows. The menu and the placeholder are
    // refused together, in one error that lists both nodes.
    const auto parsed = parseView("iOS.CocoaTouch", R"(<view id="v"><subviews><label id="l"/><menu id="m"/>)"
                                                    R"(<placeholder id="p"/></subviews></view>)");
    const auto subviewsElement = parsed.view->subviewsElement();
    ASSERT_NE(subviewsElement, nullptr);
    EXPECT_EQ(parsed.view->subviews().size(), 1u);
    ASSERT_EQ(subviewsElement->processingErrors().size(), 1u);
    const auto* unknown = subviewsElement->processingErrors().front().kind().as<Kind::UnknownElements>();
    ASSERT_NE(unknown, nullptr);
    ASSERT_EQ(unknown->nodes.size(), 2u);
    // Compares the whole set, so an additional trait would fail here too.
    EXPECT_EQ(subviewsElement->traits(), ElementTraits(ElementTraits::isEncodableElement));
}

TEST(KeyedPropertyMaker, SharedKeyedChildrenOfViews)
{
    // Each child carries a key that the view claims, so none is reported as unknown. Two safe area
    // guides are given on purpose, and the three mask flags use different spellings: "YES", "yes"
    // and "true".
    const auto parsed = parseView(
        "iOS.CocoaTouch",
        R"(<view id="v">)"
        R"(<color key="backgroundColor" systemColor="systemBackgroundColor"/>)"
        R"(<color key="tintColor" systemColor="systemRedColor"/>)"
        R"(<edgeInsets key="layoutMargins" top="0.0" left="16" bottom="0.0" right="16"/>)"
        R"(<directionalEdgeInsets key="directionalLayoutMargins" top="8" leading="20" bottom="8" trailing="20"/>)"
        R"(<viewLayoutGuide key="safeArea" id="s1"/><viewLayoutGuide key="safeArea" id="s2"/>)"
        R"(<viewLayoutGuide key="layoutMargins" id="m"/><keyboardLayoutGuide key="keyboard" id="k"/>)"
        R"(<autoresizingMask key="autoresizingMask" widthSizable="YES" heightSizable="yes" flexibleMaxX="true"/>)"
        R"(</view>)");
    const auto& view = *parsed.view;
    EXPECT_TRUE(view.allProcessingErrors().empty());
    const test::TestEncodingContext context;
    // Statements come in document order, and the layout guides contribute none.
    std::vector<std::string> statements;
    for (const auto& property : view.encodableProperties())
        statements.push_back(property->statement(context).string());
    // Numbers lose a needless fraction, "0.0" becoming 0, and system colour names lose their
    // "Color" suffix. The mask lists width and height only, so "yes" counts as set while "true"
    // does not.
    EXPECT_EQ(statements, (std::vector<std::string>{
                              "backgroundColor = UIColor.systemBackground",
                              "tintColor = UIColor.systemRed",
                              "layoutMargins = UIEdgeInsets(top: 0, left: 16, bottom: 0, right: 16)",
                              "directionalLayoutMargins = NSDirectionalEdgeInsets(top: 8, leading: 20, bottom: 8, trailing: 20)",
                              "autoresizingMask = [.flexibleWidth, .flexibleHeight]",
                          }));
    ASSERT_NE(view.safeArea(), nullptr);
    EXPECT_EQ(view.safeArea()->id(), "s2") << "a second guide replaces the first";
    // Replacing changes only what safeArea() returns; both guides remain in the property list.
    EXPECT_EQ(view.propertiesFor<SafeAreaLayoutGuideProperty>().size(), 2u);
    ASSERT_NE(view.layoutMargins(), nullptr);
    EXPECT_EQ(view.layoutMargins()->id(), "m");
    ASSERT_NE(view.keyboard(), nullptr);
    // UIKit offers the keyboard layout guide from iOS 15, so the property has to carry that
    // availability.
    ASSERT_NE(view.keyboard()->availability(), nullptr);
    EXPECT_EQ(view.keyboard()->availability()->specs(), std::vector<AvailabilitySpec>{AvailabilitySpec::iOS_15_0});
    ASSERT_NE(view.autoresizingMask(), nullptr);
    // In UIKit 2 is flexibleWidth and 16 is flexibleHeight; flexibleMaxX="true" adds no bit.
    EXPECT_EQ(view.autoresizingMask()->mask().rawValue(), 2 + 16);
}

TEST(KeyedPropertyMaker, OtherKeysStayUnclaimed)
{
    // A plain view does not claim "textColor" or "contentInsets". Both types are known under other
    // keys, so it is the key that sends them to the unknown elements, gathered in a single error.
    const auto parsed = parseView("iOS.CocoaTouch", R"(<view id="v"><color key="textColor" white="1" alpha="1" colorSpace="calibratedWhite"/>)"
                                                    R"(<edgeInsets key="contentInsets" top="1" left="1" bottom="1" right="1"/></view>)");
    ASSERT_EQ(parsed.view->processingErrors().size(), 1u);
    const auto* unknown = parsed.view->processingErrors().front().kind().as<Kind::UnknownElements>();
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->nodes.size(), 2u);
}

TEST(KeyedPropertyMaker, AnEmptyMaskWritesNothing)
{
    // The first mask has only a "NO" flag, so it is empty and not encodable. The second, parsed
    // for the Cocoa runtime, uses the AppKit option names.
    const auto parsed = parseView("MacOSX.Cocoa", R"(<view id="v"><autoresizingMask key="autoresizingMask" flexibleMaxX="NO"/></view>)"
                                                  R"(<view id="w"><autoresizingMask key="autoresizingMask" flexibleMaxX="YES" flexibleMinY="YES"/></view>)");
    const auto views = parsed.document->views();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_FALSE(views[0]->autoresizingMask()->traits().isEncodable());
    EXPECT_EQ(views[1]->autoresizingMask()->statement(test::TestEncodingContext()).string(),
              "autoresizingMask = [.maxXMargin, .minYMargin]");
}

TEST(KeyedPropertyMaker, GuideWithoutIdentifier)
{
    // Two problems at once: userLabel is not an attribute of the guide, and the id is absent.
    const auto parsed = parseView("iOS.CocoaTouch", R"(<view id="v"><viewLayoutGuide key="safeArea" userLabel="x"/></view>)");
    const auto guide = parsed.view->safeArea();
    // The guide is still stored on the view, so callers can get one that has errors and nothing to
    // encode.
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->processingErrors().size(), 2u);
    // The order is fixed: the unknown attribute is reported before the absent id.
    EXPECT_NE(guide->processingErrors()[0].kind().as<Kind::UnknownAttributes>(), nullptr);
    EXPECT_EQ(guide->processingErrors()[1].kind().message(),
              "Missed key \"id\" for \"SafeAreaLayoutGuideProperty\".");
    EXPECT_FALSE(guide->traits().isEncodable());
}

TEST(ViewElement, ConstructorsForTheViewAndForArchives)
{
    const auto parsed = parseView("iOS.CocoaTouch", R"(<view id="v"/>)");
    const test::TestEncodingContext context;
    // true has to run first: both passes share one view, and the second removes the failable trait
    // for good. The first also shows that a parsed view has this trait from the start.
    for (const bool isFailable : {true, false}) {
        SCOPED_TRACE(isFailable);
        auto traits = parsed.view->traits();
        if (!isFailable)
            traits.remove(ElementTraits::hasFailableCodingInitializer);
        parsed.view->setTraits(traits);
        const auto constructors = parsed.view->makeConstructors(context);
        // The order is part of the contract: the view constructor first, the coding constructor
        // second.
        ASSERT_EQ(constructors.size(), 2u);
        const auto view = std::dynamic_pointer_cast<ViewConstructor>(constructors[0]);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->configuration(), Constructor::Configuration::custom);
        EXPECT_FALSE(view->usesOverridenDesignatedInitializer());
        EXPECT_EQ(view->accessLevel(), AccessLevel::internal);
        const auto coding = std::dynamic_pointer_cast<CodingConstructor>(constructors[1]);
        ASSERT_NE(coding, nullptr);
        EXPECT_EQ(coding->isFailable(), isFailable);
    }
}

TEST(ViewElement, ACustomClassGivesOneTypeAlias)
{
    const auto parsed = parseView("iOS.CocoaTouch", R"(<view id="v" customClass="MyView"/>)");
    const auto aliases = parsed.view->aliases();
    ASSERT_EQ(aliases.size(), 1u);
    EXPECT_EQ(aliases.front().name, "MyView");
    // The alias stands for the view's superclass, so the custom name can be used in generated
    // code.
    EXPECT_EQ(aliases.front().type, parsed.view->superClass());
}

TEST(ViewElement, AliasesAndConstraintCodeFollowTheLastConstraintsChild)
{
    struct Case {
        std::string constraints;
        std::vector<std::string> aliases;
        bool isRegistered;
    };
    // This constraint is a placeholder, so it gives neither an alias nor a registered constraint.
    // The next one has a custom class and is registered.
    const std::string_view placeholder =
        R"(<constraints><constraint firstAttribute="width" constant="1" placeholder="YES" id="p"/></constraints>)";
    const std::string_view written =
        R"(<constraints><constraint firstAttribute="width" constant="1" customClass="Pinned" id="w"/></constraints>)";
    // Only the last constraints child counts. With the placeholder last, the written constraint
    // before it is ignored, leaving no alias and nothing registered. In the reverse order "Pinned"
    // and one constraint remain.
    const Case cases[] = {
        {std::string(written) + std::string(placeholder), {}, false},
        {std::string(placeholder) + std::string(written), {"Pinned"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.constraints);
        const auto parsed = parseView("iOS.CocoaTouch", R"(<view id="v">)" + c.constraints + "</view>");
        std::vector<std::string> aliases;
        for (const auto& alias : parsed.view->aliases())
            aliases.push_back(alias.name);
        EXPECT_EQ(aliases, c.aliases);
        // A context for each case, because prepare() adds the constraints to it and the counts
        // would otherwise mix.
        UnitGeneratorContext context(parsed.view, EncodingSettings("A", "C", "P", Date(0), "en_GB", "UTC"));
        parsed.view->prepare(context);
        EXPECT_EQ(context.constraints().size(), c.isRegistered ? 1u : 0u);
    }
}

TEST(ViewElement, PreparationNamesTheGestureRecognizersOfItsOutletCollections)
{
    // The collections name g2 before g1 to show that position in the document, not in the
    // connections, gives the indexes below. "missing" points to no object and must not stop the
    // others, and g3 hangs on a property with another name.
    const auto document = test::parseObjects(
        "iOS.CocoaTouch",
        R"(<view id="v"><connections>)"
        R"(<outletCollection property="gestureRecognizers" destination="g2" id="c1"/>)"
        R"(<outletCollection property="gestureRecognizers" destination="g1" id="c2"/>)"
        R"(<outletCollection property="gestureRecognizers" destination="missing" id="c3"/>)"
        R"(<outletCollection property="others" destination="g3" id="c4"/>)"
        R"(</connections></view>)"
        R"(<tapGestureRecognizer id="g1" userLabel="double tap"/><panGestureRecognizer id="g2"/>)"
        R"(<swipeGestureRecognizer id="g3"/>)");
    const auto view = document->views().front();
    const auto& recognizers = document->objects()->gestureRecognizers();
    ASSERT_EQ(recognizers.size(), 3u);
    UnitGeneratorContext context(view, EncodingSettings("A", "C", "P", Date(0), "en_GB", "UTC"));
    // The default names checked below are assigned by this call, so they are read after it.
    view->prepare(context);
    // The label "double tap" is turned into "DoubleTap" and appended to the variable ID; g2 has no
    // label, so its name is the ID alone.
    EXPECT_EQ(recognizers[0]->defaultVariableName(), recognizers[0]->defaultVariableID() + "DoubleTap");
    EXPECT_EQ(recognizers[1]->defaultVariableName(), recognizers[1]->defaultVariableID());
    EXPECT_EQ(recognizers[2]->defaultVariableName(), "") << "not attached by a gestureRecognizers collection";
}

TEST(ViewElement, GestureRecognizersAreTheRecognizersOfTheFirstConnectionsChild)
{
    // The first connections child points to w, a view, and to g1; the second points to g2. Thus a
    // filter by type and the choice of the child are both put to the test.
    const auto document = test::parseObjects(
        "iOS.CocoaTouch",
        R"(<view id="v"><connections>)"
        R"(<outletCollection property="gestureRecognizers" destination="w" id="c1"/>)"
        R"(<outletCollection property="gestureRecognizers" destination="g1" id="c2"/>)"
        R"(</connections><connections>)"
        R"(<outletCollection property="gestureRecognizers" destination="g2" id="c3"/>)"
        R"(</connections></view>)"
        R"(<view id="w"/><tapGestureRecognizer id="g1"/><tapGestureRecognizer id="g2"/>)");
    const auto view = document->views().front();
    // Takes the first connections child, while connections() below returns the last, so one cannot
    // be derived from the other when a view has several.
    const auto recognizers = view->gestureRecognizers();
    ASSERT_EQ(recognizers.size(), 1u) << "neither the view nor the later connections' recognizer";
    EXPECT_EQ(recognizers[0]->objectID(), "g1");
    const auto connections = view->elementsFor<ConnectionsElement>();
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(view->connections(), connections[1]) << "connections() holds the last";
}

}  // namespace
}  // namespace ondrix
