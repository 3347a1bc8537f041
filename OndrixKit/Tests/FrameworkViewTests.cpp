#include "Support/AppKitTestSupport.h"
#include "Support/ContainerTestSupport.h"
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Elements/Views/FrameworkViewElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

class FrameworkViewTest : public test::UIKitGenerationTest {};

TEST_F(FrameworkViewTest, EachViewIsDeclaredAsItsFrameworksClassAndImportsItsModule)
{
    struct Case {
        std::string runtime;
        std::string view;
        std::string declaration;
        std::string import;
        Lines statements;
    };
    const std::vector<Case> cases = {
        {"MacOSX.Cocoa", R"(<ikImageView editable="YES" zoomFactor="2" id="v"/>)", "quartzImageView = IKImageView()",
         "import Quartz", {"quartzImageView.editable = true", "quartzImageView.zoomFactor = 2"}},
        {"iOS.CocoaTouch", R"(<ikImageView id="v"/>)", "quartzImageView = IKImageView()", "import Quartz", {}},
        {"MacOSX.Cocoa", R"(<ikCameraDeviceView mode="icon" transferMode="memoryBased" id="v"/>)",
         "cameraDeviceView = IKCameraDeviceView()", "import Quartz",
         {"cameraDeviceView.mode = .icon", "cameraDeviceView.transferMode = .memoryBased"}},
        {"MacOSX.Cocoa", R"(<ikDeviceBrowserView mode="outline" displaysLocalScanners="NO" id="v"/>)",
         "deviceBrowserView = IKDeviceBrowserView()", "import Quartz",
         {"deviceBrowserView.displaysLocalScanners = false", "deviceBrowserView.mode = .outline"}},
        {"MacOSX.Cocoa", R"(<ikScannerDeviceView documentName="Scan" mode="advanced" id="v"/>)",
         "scannerDeviceView = IKScannerDeviceView()", "import Quartz",
         {"scannerDeviceView.documentName = \"Scan\"", "scannerDeviceView.mode = .advanced"}},
        {"MacOSX.Cocoa", R"(<pdfView autoScales="YES" displayMode="twoUp" id="v"/>)", "pdfView = PDFView()", "import PDFKit",
         {"pdfView.autoScales = true", "pdfView.displayMode = .twoUp"}},
        {"MacOSX.Cocoa", R"(<pdfThumbnailView maximumNumberOfColumns="2" id="v"><size key="thumbnailSize" width="64" height="64"/></pdfThumbnailView>)",
         "pdfThumbnailView = PDFThumbnailView()", "import PDFKit",
         {"pdfThumbnailView.maximumNumberOfColumns = 2", "pdfThumbnailView.thumbnailSize = CGSize(width: 64, height: 64)"}},
        {"MacOSX.Cocoa", R"(<abPeoplePickerView valueSelectionBehavior="multipleValue" id="v"><propertyList><mutableDictionary>)"
                         R"(<string key="property">First</string><string key="title">Name</string></mutableDictionary></propertyList></abPeoplePickerView>)",
         "peoplePickerView = ABPeoplePickerView()", "import AddressBook",
         {"peoplePickerView.valueSelectionBehavior = ABMultipleValueSelection"}},
        {"MacOSX.Cocoa", R"(<abPersonView toolTip="Me" id="v"/>)", "personView = ABPersonView()", "import AddressBook",
         {"personView.toolTip = \"Me\""}},
        {"MacOSX.Cocoa",
         R"(<avPlayerView controlsStyle="floating" showsSharingServiceButton="YES" videoGravity="AVLayerVideoGravityResizeAspectFill" id="v"/>)",
         "playerView = AVPlayerView()", "import AVKit",
         {"playerView.controlsStyle = .floating", "playerView.showsSharingServiceButton = true",
          "playerView.videoGravity = .resizeAspectFill"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        const auto result = test::generatedObjects(c.runtime, R"(<view id="root"><subviews>)" + c.view + "</subviews></view>");
        ASSERT_EQ(result.files.size(), 1u);
        const auto& file = result.files[0];
        const auto lines = test::linesOf(file);
        EXPECT_TRUE(test::hasLine(lines, "   private lazy var " + c.declaration)) << file.text();
        EXPECT_TRUE(test::hasLine(lines, c.import)) << file.text();
        const auto name = c.declaration.substr(0, c.declaration.find(' '));
        EXPECT_EQ(test::linesStartingWith(test::methodBody(file, "func setupUI()"), name + "."), c.statements) << file.text();
        EXPECT_TRUE(test::errorMessages(result).empty()) << ::testing::PrintToString(test::errorMessages(result));
    }
}

TEST(FrameworkView, WordsOutsideTheirListsAndUnknownAttributesAreRecorded)
{
    struct Case {
        std::string objects;
        bool isEnumeration;
    };
    const std::vector<Case> cases = {
        {R"(<pdfView displayMode="book" id="v"/>)", true},
        {R"(<ikCameraDeviceView mode="list" id="v"/>)", true},
        {R"(<abPeoplePickerView valueSelectionBehavior="single" id="v"/>)", true},
        {R"(<avPlayerView controlsStyle="full" id="v"/>)", true},
        {R"(<userDefaultsController representsSharedInstance="YES" shared="YES" id="u"/>)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        const auto document = test::parseObjects("MacOSX.Cocoa", c.objects);
        const auto errors = document->recursiveAllProcessingErrors();
        ASSERT_EQ(errors.size(), 1u);
        if (c.isEnumeration)
            EXPECT_NE(errors.front().kind().as<OndrixError::Kind::UnableToEncodeEnumeration>(), nullptr);
        else
            EXPECT_NE(errors.front().kind().as<OndrixError::Kind::UnknownAttributes>(), nullptr);
    }
}

TEST_F(FrameworkViewTest, QuartzComposerViewsAndTheUserDefaultsControllerWriteNothing)
{
    const auto result = test::generatedObjects(
        "MacOSX.Cocoa", R"(<userDefaultsController representsSharedInstance="YES" id="u"/>)"
                        R"(<view id="root"><subviews><qcView anything="1" id="q"><whatever/></qcView>)"
                        R"(<qcCompositionPickerView id="p"/><qcCompositionParameterView id="r"/></subviews></view>)");
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(result.files[0].text().find("QC"), std::string::npos) << result.files[0].text();
    EXPECT_EQ(result.files[0].text().find("UserDefaults"), std::string::npos) << result.files[0].text();
    EXPECT_TRUE(test::errorMessages(result).empty()) << ::testing::PrintToString(test::errorMessages(result));
}

}  // namespace
}  // namespace ondrix
