/*
 * Generates code from single mapView elements and checks the lines that end up in the setup
 * method. Attributes present in the document are written whatever their value, except for those
 * left out on the target runtime and values that can't be encoded.
 */
#include "Support/UKControlTestSupport.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::containsLine;
using test::expectSetup;
using Case = test::SetupCase;

class MapViewTest : public test::UIKitGenerationTest {};

TEST_F(MapViewTest, MapTypeAndSwitchesAreWrittenWhateverTheirValue)
{
    const auto map = test::generatedObject("iOS.CocoaTouch", R"(<mapView id="m" mapType="hybrid" showsUserLocation="YES"/>)");
    EXPECT_EQ(map.setup, (std::vector<std::string>{"mapType = .hybrid", "showsUserLocation = true"}));
    EXPECT_TRUE(containsLine(map.lines, "import MapKit")) << map.text;
    EXPECT_TRUE(containsLine(map.lines, "class MapView: MKMapView {")) << map.text;

    // Setup lines come out ordered by the written property name, not by attribute order: scroll,
    // zoom, rotate, pitch become isPitchEnabled, isRotateEnabled, isScrollEnabled, isZoomEnabled.
    // Map types are case sensitive, so Standard is refused with a message while showsScale next to
    // it is still written.
    const Case cases[] = {
        {R"(<mapView id="m" scrollEnabled="YES" zoomEnabled="NO" rotateEnabled="NO" pitchEnabled="YES"/>)",
         {"isPitchEnabled = true", "isRotateEnabled = false", "isScrollEnabled = true", "isZoomEnabled = false"}},
        {R"(<mapView id="m" showsBuildings="NO" showsScale="YES" showsPointsOfInterest="NO" showsCompass="NO" )"
         R"(showsTraffic="YES" showsZoomControls="YES"/>)",
         {"showsBuildings = false", "showsCompass = false", "showsPointsOfInterest = false", "showsScale = true",
          "showsTraffic = true", "showsZoomControls = true"}},
        {R"(<mapView id="m" mapType="mutedStandard"/>)", {"mapType = .mutedStandard"}},
        {R"(<mapView id="m" mapType="satelliteFlyover"/>)", {"mapType = .satelliteFlyover"}},
        {R"(<mapView id="m" mapType="Standard" showsScale="NO"/>)",
         {"showsScale = false"},
         {"Unable to encode \"MapTypeProperty\" from value: \"Standard\"."}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

TEST_F(MapViewTest, RotationAndPitchAreNotWrittenOnTV)
{
    // showsUserLocation serves as a control in each case: on AppleTV it shows that the element was
    // still generated and only the two switches dropped out.
    const struct {
        const char* runtime;
        std::vector<std::string> setup;
    } cases[] = {
        {"iOS.CocoaTouch", {"isPitchEnabled = false", "isRotateEnabled = false", "showsUserLocation = true"}},
        {"MacOSX.Cocoa", {"isPitchEnabled = false", "isRotateEnabled = false", "showsUserLocation = true"}},
        {"AppleTV", {"showsUserLocation = true"}},
    };
    for (const auto& c : cases)
        expectSetup({R"(<mapView id="m" rotateEnabled="NO" pitchEnabled="NO" showsUserLocation="YES"/>)", c.setup},
                    c.runtime);
}

TEST_F(MapViewTest, TheMapTypeErrorIsRecordedWhereTheTypeIsRead)
{
    const auto result = test::generatedObjects("MacOSX.Cocoa", R"(<mapView id="m" mapType="terrain"/>)");
    const auto errors = result.allProcessingErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file(), "OndrixKit/Parsing/Elements/Views/MapViewElement");
    // The file and line name a place in the element's source, not in the parsed document, so
    // shifting lines there can call for a new number here.
    EXPECT_EQ(errors[0].line(), 123);
}

}  // namespace
}  // namespace ondrix
