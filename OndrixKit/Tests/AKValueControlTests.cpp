/*
 * Follows value controls such as sliders, steppers, switches, level indicators and progress
 * indicators from their XML to the Swift lines that set them up. Most tests hand a tag, its
 * attributes and its child markup to the support helpers and compare the resulting lines as a
 * whole, so order counts as well as content. Where generated text would not show the point, a test
 * stops after parsing and looks at elements, their properties and the errors stored on those
 * properties. The image cell tests use no document at all: they build the element from a tag
 * inside a scoped context.
 */
#include "Support/AKControlTestSupport.h"
#include "Support/ContextTestSupport.h"
#include "Support/DocumentFixtures.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Controls/AKSliderElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AKSwitchElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/ImageCellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/SliderCellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/LevelIndicatorElement.h"
#include "OndrixKit/Parsing/Elements/Controls/ProgressIndicatorElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view macOS = "MacOSX.Cocoa";

TEST(AKValueControl, SettingsLandOnTheControl)
{
    // The tag also serves as the variable name: the loop appends a dot and passes the result as
    // the last argument of controlLines. That works for these rows because each generated variable
    // is called after its tag, which does not hold for a switch.
    struct Case {
        std::string tag;
        std::string attributes;
        std::string inside;
        Lines expected;
    };
    // Expected lines stand in the order they are written. The control's own attributes come first,
    // then those lifted from the cell, each group sorted by Swift name, and last whatever needs a
    // cast of the cell. In the first level indicator row drawsTieredCapacityLevels therefore
    // precedes criticalValue. Values are translated on the way: "0.0" becomes 0, a slider's
    // "right" becomes .trailing, and enabled="NO" becomes isEnabled = false.
    const std::vector<Case> cases = {
        {"slider", "",
         R"(<sliderCell key="cell" minValue="0.0" maxValue="1" tickMarkPosition="right" sliderType="circular")"
         R"( numberOfTickMarks="5" allowsTickMarkValuesOnly="YES" state="on"/>)",
         {"slider.allowsTickMarkValuesOnly = true", "slider.maxValue = 1", "slider.minValue = 0",
          "slider.numberOfTickMarks = 5", "slider.sliderType = .circular", "slider.tickMarkPosition = .trailing",
          "slider.cell.map { $0 as? NSSliderCell }??.state = .on"}},
        {"slider", "", R"(<sliderCell key="cell" tickMarkPosition="left"/>)", {"slider.tickMarkPosition = .leading"}},
        {"slider", R"(enabled="NO")", "", {"slider.isEnabled = false"}},
        {"stepper", "",
         R"(<stepperCell key="cell" increment="0.5" valueWraps="YES" autorepeat="NO" minValue="1" maxValue="10"/>)",
         {"stepper.autorepeat = false", "stepper.increment = 0.5", "stepper.maxValue = 10", "stepper.minValue = 1",
          "stepper.valueWraps = true"}},
        {"colorWell", R"(bordered="NO")",
         R"(<color key="color" name="systemRedColor" catalog="System" colorSpace="catalog"/>)",
         {"colorWell.color = NSColor.systemRed", "colorWell.isBordered = false"}},
        {"levelIndicator", R"(drawsTieredCapacityLevels="YES")",
         R"(<levelIndicatorCell key="cell" levelIndicatorStyle="rating" minValue="0" maxValue="5" warningValue="2")"
         R"( criticalValue="4" numberOfTickMarks="6" numberOfMajorTickMarks="2" tickMarkPosition="above" editable="YES"/>)",
         {"levelIndicator.drawsTieredCapacityLevels = true", "levelIndicator.criticalValue = 4",
          "levelIndicator.isEditable = true", "levelIndicator.levelIndicatorStyle = .rating",
          "levelIndicator.maxValue = 5", "levelIndicator.minValue = 0", "levelIndicator.numberOfMajorTickMarks = 2",
          "levelIndicator.numberOfTickMarks = 6", "levelIndicator.tickMarkPosition = .above",
          "levelIndicator.warningValue = 2"}},
        {"levelIndicator", "",
         R"(<levelIndicatorCell key="cell" levelIndicatorStyle="continuousCapacity" selectable="YES"/>)",
         {"levelIndicator.levelIndicatorStyle = .continuousCapacity",
          "levelIndicator.cell.map { $0 as? NSLevelIndicatorCell }??.isSelectable = true"}},
        {"progressIndicator",
         R"(minValue="0" maxValue="100" doubleValue="25" bezeled="NO" indeterminate="YES" displayedWhenStopped="NO")"
         R"( controlSize="small" style="spinning")",
         "",
         {"progressIndicator.controlSize = .small", "progressIndicator.doubleValue = 25",
          "progressIndicator.isBezeled = false", "progressIndicator.isDisplayedWhenStopped = false",
          "progressIndicator.isIndeterminate = true", "progressIndicator.maxValue = 100",
          "progressIndicator.minValue = 0", "progressIndicator.style = .spinning"}},
    };
    for (const Case& c : cases) {
        // EXPECT_EQ lets the loop go on after a mismatch, so the trace is what tells which row
        // failed.
        SCOPED_TRACE(c.tag + " " + c.attributes + c.inside);
        EXPECT_EQ(test::controlLines(c.tag, c.attributes, c.inside, c.tag + "."), c.expected);
    }
}

TEST(AKValueControl, TheFillColoursOfALevelIndicatorAreItsOwn)
{
    // The markup lists fill, warning and critical, yet the expected lines begin with critical:
    // they are sorted by property name, not by document order. The cell is left bare so that it
    // adds no line of its own.
    const auto lines = test::controlLines(
        "levelIndicator", "",
        R"(<levelIndicatorCell key="cell"/>)"
        R"(<color key="fillColor" name="systemGreenColor" catalog="System" colorSpace="catalog"/>)"
        R"(<color key="warningFillColor" name="systemYellowColor" catalog="System" colorSpace="catalog"/>)"
        R"(<color key="criticalFillColor" name="systemRedColor" catalog="System" colorSpace="catalog"/>)",
        "levelIndicator.");
    EXPECT_EQ(lines, (Lines{"levelIndicator.criticalFillColor = NSColor.systemRed",
                            "levelIndicator.fillColor = NSColor.systemGreen",
                            "levelIndicator.warningFillColor = NSColor.systemYellow"}));
}

TEST(AKValueControl, ALoneSwitchIsNamedSwitchControlAndTwoAreNumbered)
{
    // The bare tag could not name a variable, since switch is a reserved word in Swift. The whole
    // document is generated here, so the lines must be filtered by prefix afterwards.
    const auto one = test::setupLines(test::generatedObjects(
        macOS, test::controlDocument("switch", R"(state="on" controlSize="mini")",
                                     R"(<connections><action selector="toggle:" target="-1" id="a"/></connections>)")));
    // The action's target "-1" is written as nil, and both connection lines follow the plain
    // settings, target before action.
    EXPECT_EQ(test::linesStartingWith(one, "switch"),
              (Lines{"switchControl.controlSize = .mini", "switchControl.state = .on", "switchControl.target = nil",
                     "switchControl.action = Selector(\"toggle:\")"}));

    // Two switches under one parent compete for the same name, so both get a number and neither
    // keeps the switchControl form.
    const auto two = test::setupLines(test::generatedObjects(
        macOS, R"(<view id="root"><subviews><switch id="s1" state="on"/><switch id="s2" state="mixed"/></subviews></view>)"));
    auto numbered = test::linesStartingWith(two, "switch");
    // Sorting takes the order of writing out of the comparison. What remains checked is the
    // pairing: the first switch in the document is on and must be switch1, the second is mixed and
    // must be switch2.
    std::ranges::sort(numbered);
    EXPECT_EQ(numbered, (Lines{"switch1.state = .on", "switch2.state = .mixed"}));
}

TEST(AKValueControl, ALargeSwitchNeedsMacOS11)
{
    // The large control size exists only from macOS 11 on, so its line belongs in the availability
    // block, whereas "mini" in the test above is an ordinary setup line.
    const auto lines = test::setupLines(
        test::generatedObjects(macOS, test::controlDocument("switch", R"(controlSize="large")", "")));
    // The helper keeps the indentation of the block, so the three leading spaces are part of the
    // comparison.
    EXPECT_EQ(test::macOS11Block(lines), (Lines{"   switchControl.controlSize = .large"}));
}

TEST(AKValueControl, WordsOutsideTheTablesAreReportedWithTheirKindAndFile)
{
    // Each row holds one unknown word together with the error it must cause. The file is a source
    // path without extension and names the place that reports the error, which need not be the
    // element that carries the attribute.
    struct Case {
        std::string tag;
        std::string attributes;
        std::string inside;
        OndrixError::Kind kind;
        std::string file;
    };
    const std::string controls = "OndrixKit/Parsing/Elements/Controls/";
    // The kind of error depends on the property that reads the word. Slider cell words fail to
    // initialize, the two style attributes fail as enumerations, and state and controlSize fail to
    // encode. The last two rows also show shared origins: a bad switch state is filed under
    // StateProperty and a bad controlSize under CellElement, although neither document contains a
    // cell.
    const std::vector<Case> cases = {
        {"slider", "", R"(<sliderCell key="cell" tickMarkPosition="center"/>)",
         OndrixError::Kind::UnableToInitialize{"TickMarkPositionProperty", "center"}, controls + "Cells/SliderCellElement"},
        {"slider", "", R"(<sliderCell key="cell" sliderType="knob"/>)",
         OndrixError::Kind::UnableToInitialize{"SliderTypeProperty", "knob"}, controls + "Cells/SliderCellElement"},
        {"levelIndicator", "", R"(<levelIndicatorCell key="cell" levelIndicatorStyle="discrete"/>)",
         OndrixError::Kind::UnableToEncodeEnumeration{AttributeType("levelIndicatorStyle"), "discrete"},
         controls + "LevelIndicatorCellElement"},
        {"progressIndicator", R"(style="ring")", "",
         OndrixError::Kind::UnableToEncodeEnumeration{AttributeType("style"), "ring"},
         controls + "ProgressIndicatorElement"},
        {"switch", R"(state="off")", "", OndrixError::Kind::UnableToEncode{"StateProperty", "off"},
         "OndrixKit/Parsing/Elements/Controls/Cells/StateProperty"},
        {"switch", R"(controlSize="regular")", "", OndrixError::Kind::UnableToEncode{"ControlSizeProperty", "regular"},
         "OndrixKit/Parsing/Elements/Controls/Cells/CellElement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + " " + c.attributes + c.inside);
        // Parsing alone is enough, because the errors are already stored on the properties before
        // any code is generated.
        const auto document = test::parseObjects(macOS, test::controlDocument(c.tag, c.attributes, c.inside));
        std::vector<OndrixError> errors;
        // The faulty attribute may sit on the control or on its nested cell, so the search covers
        // the element tree rather than the control alone.
        for (const auto& element : document->recursiveElements()) {
            for (const auto& property : element->properties()) {
                const auto& more = property->processingErrors();
                errors.insert(errors.end(), more.begin(), more.end());
            }
        }
        // This has to be an ASSERT, as the next lines read errors[0]. Exactly one also means that
        // the word is not reported twice and that nothing else in the document raises an error.
        ASSERT_EQ(errors.size(), 1u);
        // Kinds are compared through their message text, so the type name or attribute and the
        // offending word count only as far as the message includes them.
        EXPECT_EQ(errors[0].kind().message(), c.kind.message());
        EXPECT_EQ(errors[0].file(), c.file);
    }
}

TEST(AKValueControl, AProgressIndicatorIsAnNSViewOutsideMacOS)
{
    // The same markup is parsed for two runtimes, so a difference in superclass can come only from
    // the runtime.
    for (const auto& [runtime, expected] :
         {std::pair{"MacOSX.Cocoa", "NSProgressIndicator"}, std::pair{"iOS.CocoaTouch", "NSView"}}) {
        SCOPED_TRACE(runtime);
        const auto document =
            test::parseObjects(runtime, test::controlDocument("progressIndicator", R"(indeterminate="YES")", ""));
        const auto indicator = test::firstElement<ProgressIndicatorElement>(document);
        ASSERT_TRUE(indicator);
        EXPECT_EQ(indicator->superClass(), expected);
        // The type ID does not follow the superclass: it stays the same when the superclass falls
        // back to NSView.
        EXPECT_EQ(indicator->typeID(), "ProgressIndicator");
    }
}

TEST(AKValueControl, ASliderWithoutACellWritesOnlyItsOwnSettings)
{
    const auto document = test::parseObjects(macOS, test::controlDocument("slider", R"(enabled="YES")", ""));
    const auto slider = test::firstElement<AK::SliderElement>(document);
    ASSERT_TRUE(slider);
    // With no sliderCell in the markup there is no cell to ask, and the superclass must still be
    // known from the slider itself.
    EXPECT_FALSE(slider->cell());
    EXPECT_EQ(slider->superClass(), "NSSlider");
}

TEST(ImageCell, ImageSettingsAreControlPropertiesAndTheFrameStyleGoesThroughTheCell)
{
    // The scope is a named local so that it outlives the element and the encoding below. It is
    // given macOS as its target, and the tag carries no catalog attribute, which the availability
    // check relies on.
    test::ScopedContext scope{std::make_shared<DocumentContext>(TargetRuntime::macOS)};
    const auto cell = makeElement<ImageCellElement>(
        test::tag("imageCell", {{"id", "c"}, {"imageScaling", "none"}, {"imageAlignment", "left"},
                                {"imageFrameStyle", "photo"}, {"animates", "YES"}, {"editable", "YES"},
                                {"image", "star"}}),
        scope.context);
    EXPECT_EQ(cell->superClass(), "NSImageCell");
    EXPECT_EQ(cell->typeID(), "ImageCell");
    const auto image = cell->propertyFor<ImageProperty>();
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->availability()) << "no catalog, no availability";
    const test::TestEncodingContext context;
    const auto texts = test::textsOf(cell->makeEncoder(context)->encodeUnits());
    // The cell is encoded alone, so its lines carry no variable prefix. Five settings are written
    // as if they belonged to the control, while imageFrameStyle comes last and goes through a cast
    // to NSImageCell. Words are mapped to Swift cases, for instance "left" to .alignLeft and
    // "none" to .scaleNone.
    EXPECT_EQ(texts, (Lines{"animates = true", "image = NSImage(named: NSImage.Name(\"star\"))",
                            "imageAlignment = .alignLeft", "imageScaling = .scaleNone", "isEditable = true",
                            "cell.map { $0 as? NSImageCell }??.imageFrameStyle = .photo"}));
}

TEST(ImageCell, ACatalogGoesToTheImagesWhichThenNeedMacOS11)
{
    test::ScopedContext scope;
    // "center" is here on purpose: unlike "left" in the test above, it is an alignment that must
    // be reported.
    const auto cell = makeElement<ImageCellElement>(
        test::tag("imageCell", {{"id", "c"}, {"image", "star"}, {"catalog", "system"}, {"imageAlignment", "center"}}),
        scope.context);
    const auto image = cell->propertyFor<ImageProperty>();
    ASSERT_TRUE(image);
    // The image property takes over the cell's catalog, and that is what gives it an availability.
    EXPECT_EQ(image->catalog(), cell->catalog());
    EXPECT_TRUE(image->availability());
    // The catalog only informs the image and must not produce a line of its own.
    EXPECT_FALSE(cell->catalog()->traits().isEncodable());

    // The lookup goes by type, not by name. It finds the alignment because no other enumeration
    // attribute is set on this tag, so adding one could make it ambiguous.
    const auto alignment = cell->propertyFor<EnumerationProperty>();
    ASSERT_TRUE(alignment);
    ASSERT_EQ(alignment->processingErrors().size(), 1u);
    EXPECT_TRUE(alignment->processingErrors()[0].kind().as<OndrixError::Kind::UnableToEncode>());
    EXPECT_EQ(alignment->processingErrors()[0].file(), "OndrixKit/Parsing/Elements/Controls/Cells/ImageCellElement");
}

}  // namespace
}  // namespace ondrix
