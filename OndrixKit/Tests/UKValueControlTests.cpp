/*
 * Covers iOS controls that hold a value: sliders, segmented controls and date pickers. Documents
 * are generated to Swift, and the setup lines, trait changes and errors are compared with literal
 * expectations. Two tests stop after parsing instead, to show that a property with a bad or
 * surplus attribute keeps the information that was read correctly. The order of lines matters for
 * segments, whose setters refer to positions.
 */
#include "Support/DocumentFixtures.h"
#include "Support/UKControlTestSupport.h"

#include "OndrixKit/Parsing/Elements/Controls/UKDatePickerElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKSliderElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::blackColor;
using test::containsLine;
using test::expectSetup;
using Case = test::SetupCase;

class UKValueControlTest : public test::UIKitGenerationTest {};

// Numbers are written in their shortest form, so minValue="0.0" becomes 0, and a zero is still
// written rather than taken for a default.
TEST_F(UKValueControlTest, SliderAttributesAndColors)
{
    // The behavioural style needs iOS 15, so its line is expected within an availability check
    // that counts as setup lines too. Its refusal is worded by attribute and value, unlike the
    // errors that name a property type. An image reference without an image is passed over
    // silently.
    const Case cases[] = {
        {R"(<slider id="s" value="5" minValue="0.0" maxValue="10" continuous="NO"/>)",
         {"isContinuous = false", "maximumValue = 10", "minimumValue = 0", "value = 5"}},
        {R"(<slider id="s" preferredBehavioralStyle="pad"/>)",
         {"if #available(iOS 15.0, *) {", "preferredBehavioralStyle = .pad", "}"}},
        {R"(<slider id="s" preferredBehavioralStyle="phone"/>)",
         {},
         {"Unable to encode enumeration: attribute=\"preferredBehavioralStyle\"; value=\"phone\"."}},
        {"<slider id=\"s\">" + blackColor("thumbTintColor") + blackColor("minimumTrackTintColor") + "</slider>",
         {"minimumTrackTintColor = UIColor(white: 0, alpha: 1)", "thumbTintColor = UIColor(white: 0, alpha: 1)"}},
        {R"(<slider id="s"><imageReference key="maximumValueImage" image="sun.max" catalog="system"/></slider>)",
         {"maximumValueImage = UIImage(systemName: \"sun.max\")"}},
        {R"(<slider id="s"><imageReference key="minimumValueImage" catalog="system"/></slider>)", {}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

// Whether "sun.min" is a system image depends on another attribute, so the choice cannot be made
// while the image attribute is being read; both orders have to give systemName.
TEST_F(UKValueControlTest, SliderImagesTakeTheCatalogInEitherAttributeOrder)
{
    for (const char* objects : {R"(<slider id="s" minimumValueImage="sun.min" catalog="system"/>)",
                                R"(<slider id="s" catalog="system" minimumValueImage="sun.min"/>)"})
        expectSetup({objects, {"minimumValueImage = UIImage(systemName: \"sun.min\")"}});
}

// Two images with different sources: the slider's own has no catalog and stays UIImage(named:),
// while the variation's catalog turns "moon" into a system image.
TEST_F(UKValueControlTest, AVariationCatalogReachesOnlyTheVariationImages)
{
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch", R"(<slider id="s" maximumValueImage="sun.max">)"
                          R"(<variation key="userInterfaceStyle=dark" catalog="system" minimumValueImage="moon"/>)"
                          R"(</slider>)");
    // If the variation's catalog leaked to its parent, this line would read systemName instead of
    // named.
    EXPECT_EQ(generated.setup, std::vector<std::string>{"maximumValueImage = UIImage(named: \"sun.max\")"});
    EXPECT_TRUE(containsLine(generated.traitChanges, "minimumValueImage = UIImage(systemName: \"moon\")"))
        << generated.text;
    EXPECT_TRUE(generated.errors.empty());
}

// The refused value must not remove the property: it stays on the slider with an empty value and
// its availability, so the missing setup line is due to the value alone.
TEST_F(UKValueControlTest, ARefusedBehavioralStyleKeepsItsAvailability)
{
    const auto document = test::parseObjects("iOS.CocoaTouch", R"(<slider id="s" preferredBehavioralStyle="phone"/>)");
    // views() hands out elements by a base type, hence the cast; the assertion stops the test if
    // the first view is not a slider.
    const auto slider = std::dynamic_pointer_cast<UK::SliderElement>(document->views().at(0));
    ASSERT_NE(slider, nullptr);
    const auto style = slider->propertyFor<EnumerationProperty>();
    ASSERT_NE(style, nullptr);
    EXPECT_TRUE(style->enumerationValue().empty());
    EXPECT_NE(style->availability(), nullptr);
}

// The control's own properties come first, followed by the segments in document order, and within
// a segment the insertion precedes the setters that address it.
TEST_F(UKValueControlTest, SegmentsAreInsertedByPositionWithTheirSetters)
{
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch",
        R"(<segmentedControl id="c" selectedSegmentIndex="0" segmentControlStyle="plain" momentary="YES"><segments>)"
        R"(<segment title="First"/>)"
        R"(<segment enabled="NO"/>)"
        R"(<segment title="Dropped" image="star"><size key="contentOffset" width="1" height="2"/></segment>)"
        R"(<segment title="Ignored" enabled="YES"><imageReference key="image" image="moon" catalog="system"/></segment>)"
        R"(</segments></segmentedControl>)");
    // Positions count the segment elements, starting at 0. The second segment has neither title
    // nor image and gets no insertion, yet it keeps position 1, so the next is inserted at 2. An
    // image wins over a title, which is why "Dropped" and "Ignored" do not appear. enabled is
    // written for both YES and NO when present and left out otherwise, and segmentControlStyle is
    // accepted without a line.
    EXPECT_EQ(generated.setup, (std::vector<std::string>{
                                   "isMomentary = true",
                                   "selectedSegmentIndex = 0",
                                   "insertSegment(withTitle: \"First\", at: 0, animated: false)",
                                   "setEnabled(false, forSegmentAt: 1)",
                                   "insertSegment(with: UIImage(named: \"star\"), at: 2, animated: false)",
                                   "setContentOffset(CGSize(width: 1, height: 2), forSegmentAt: 2)",
                                   "insertSegment(with: UIImage(systemName: \"moon\"), at: 3, animated: false)",
                                   "setEnabled(true, forSegmentAt: 3)",
                               }))
        << generated.text;
    EXPECT_TRUE(generated.errors.empty()) << generated.errors.front();
    EXPECT_TRUE(containsLine(generated.lines, "class SegmentedControl: UISegmentedControl {")) << generated.text;
}

// An attribute that a segment does not know is reported but does not cost the segment its
// insertion.
TEST_F(UKValueControlTest, SegmentedControlColorsAndUnclaimedSegmentValues)
{
    expectSetup({"<segmentedControl id=\"c\">" + blackColor("selectedSegmentTintColor") + "</segmentedControl>",
                 {"selectedSegmentTintColor = UIColor(white: 0, alpha: 1)"}});
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch", R"(<segmentedControl id="c"><segments><segment title="A" width="40"/></segments></segmentedControl>)");
    EXPECT_EQ(generated.setup, std::vector<std::string>{"insertSegment(withTitle: \"A\", at: 0, animated: false)"});
    ASSERT_EQ(generated.errors.size(), 1u);
    // The name is searched with its quotes, which ties the error to the attribute without fixing
    // the rest of the wording.
    EXPECT_NE(generated.errors[0].find("\"width\""), std::string::npos) << generated.errors[0];
}

// Covers the picker's plain attributes, its three keyed dates and its locale. Dates keep their
// number of seconds since the reference date, so "50" appears unchanged in the Date initializer,
// and a value of 0 is written as well.
TEST_F(UKValueControlTest, DatePickerAttributesDatesAndLocale)
{
    // useCurrentDate="YES" is accepted but leaves no line, and an unknown mode such as "wheels"
    // leaves an error and no line. The dates are expected by name, with date before maximumDate
    // and minimumDate, although the document lists date last.
    const Case cases[] = {
        {R"(<datePicker id="d" datePickerMode="dateAndTime"/>)", {"datePickerMode = .dateAndTime"}},
        {R"(<datePicker id="d" datePickerMode="wheels"/>)",
         {},
         {"Unable to encode \"DatePickerModeProperty\" from value: \"wheels\"."}},
        {R"(<datePicker id="d" minuteInterval="5" countDownDuration="60" useCurrentDate="YES"/>)",
         {"countDownDuration = 60", "minuteInterval = 5"}},
        {R"(<datePicker id="d"><date key="minimumDate" timeIntervalSinceReferenceDate="0"/>)"
         R"(<date key="maximumDate" timeIntervalSinceReferenceDate="100"/>)"
         R"(<date key="date" timeIntervalSinceReferenceDate="50"/></datePicker>)",
         {"date = Date(timeIntervalSinceReferenceDate: 50)", "maximumDate = Date(timeIntervalSinceReferenceDate: 100)",
          "minimumDate = Date(timeIntervalSinceReferenceDate: 0)"}},
        {R"(<datePicker id="d"><locale key="locale" localeIdentifier="en_US"/></datePicker>)",
         {"locale = Locale(identifier: \"en_US\")"}},
        // Before: no line; the identifier that was read is still written.
        {R"(<datePicker id="d"><locale key="locale" localeIdentifier="en_US" calendar="x"/></datePicker>)",
         {"locale = Locale(identifier: \"en_US\")"},
         {"Unknown attribute(s): \"calendar\" for element \"locale\" type of \"LocaleProperty\"."}},
        {"<datePicker id=\"d\">" + blackColor("tintColor") + "</datePicker>",
         {"tintColor = UIColor(white: 0, alpha: 1)"}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

// The identifier is what the locale is built from, so without it there is no line to write, just
// one error that names the attribute.
TEST_F(UKValueControlTest, ALocaleWithoutIdentifierIsReportedAndNotWritten)
{
    const auto generated =
        test::generatedObject("iOS.CocoaTouch", R"(<datePicker id="d"><locale key="locale"/></datePicker>)");
    EXPECT_TRUE(generated.setup.empty()) << generated.text;
    ASSERT_EQ(generated.errors.size(), 1u);
    EXPECT_NE(generated.errors[0].find("localeIdentifier"), std::string::npos) << generated.errors[0];
}

// Looks at the parsed property itself: the surplus calendar attribute is recorded as an error on
// it, while "de_CH" stays readable. This is what lets the generator write the locale in spite of
// the error.
TEST_F(UKValueControlTest, ALocaleWithAnExtraAttributeKeepsItsIdentifier)
{
    const auto document = test::parseObjects(
        "iOS.CocoaTouch", R"(<datePicker id="d"><locale key="locale" localeIdentifier="de_CH" calendar="x"/></datePicker>)");
    // The locale is looked up among the first view's properties by its nested type, and the
    // assertion guards the two reads that follow.
    const auto locale = document->views().at(0)->propertyFor<UK::DatePickerElement::LocaleProperty>();
    ASSERT_NE(locale, nullptr);
    EXPECT_EQ(locale->localeIdentifier(), "de_CH");
    EXPECT_EQ(locale->processingErrors().size(), 1u);
}

}  // namespace
}  // namespace ondrix
