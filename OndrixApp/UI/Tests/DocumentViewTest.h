#pragma once
// A shown window for the views of a document window, and processing models over documents written into a
// fresh folder. Grabs go to the build's test-artifacts folder.
#include "TestApplication.h"

#include "OndrixApp/Document/DocumentProcessingModel.h"

#include "AppKitQt/NSWindow.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupportGui/Grabs.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ondrix {
// The views' tests grab through the shared helper.
using testsupport::grabToArtifact;
}  // namespace ondrix

namespace ondrix::test {

// A document with a view, and `problems` views beside it that each carry an attribute nobody knows.
inline std::string documentText(const std::string& runtime, int problems = 0)
{
    std::string views = "        <view id=\"a\"/>\n";
    for (int index = 0; index < problems; ++index)
        views += "        <view id=\"odd" + std::to_string(index) + "\" unheardOf=\"1\"/>\n";
    const std::string type = runtime == "watchKit" ? "com.apple.InterfaceBuilder.WatchKit.Storyboard"
                                                   : "com.apple.InterfaceBuilder3.CocoaTouch.XIB";
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<document type=")" + type + R"(" version="3.0" toolsVersion="21701" targetRuntime=")" + runtime + R"(">
    <objects>
)" + views + R"(    </objects>
</document>
)";
}

class DocumentViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.makeKeyAndOrderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    }
    void TearDown() override { window.close(); }

    std::string write(const std::string& name, const std::string& contents) const
    {
        return directory.writeFile(name, contents);
    }
    std::shared_ptr<DocumentProcessingModel> modelFor(const std::string& name, const std::string& contents) const
    {
        return DocumentProcessingModel::make(URL::fileURLWithPath(write(name, contents)));
    }
    std::shared_ptr<DocumentProcessingModel> modelOfMissingFile() const
    {
        return DocumentProcessingModel::make(URL::fileURLWithPath(directory / "Missing.xib"));
    }

    NSView& content() { return *window.contentView(); }

    // Made before the window, which needs it.
    Application& app = application();
    testsupport::TemporaryDirectory directory;
    NSWindow window{CGRect(100, 100, 480, 240), NSWindow::StyleMask::titled};
};

}  // namespace ondrix::test
