/*
 * Plays the user of an open panel: it types and clicks in the Qt dialog behind the panel, then
 * checks what the panel hands back. The fixture fills a temporary folder, begins a panel on it and
 * gathers the handler's responses; choose() enters file names and paths() reads the result. Since
 * begin returns while the dialog is still open, a test acts after beginPanel() and only then looks
 * at responses and URLs.
 */
#include "AppKitQt/NSOpenPanel.h"
#include "AppKitQt/NSWindow.h"

#include "TestSupport/TemporaryDirectory.h"
#include "TestSupportGui/Grabs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class NSOpenPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three of the four pass the filter for xib and storyboard: D.XIB counts because the match
        // ignores case, c.txt does not.
        for (const char* name : {"a.xib", "b.storyboard", "c.txt", "D.XIB"}) directory.writeFile(name, "");
    }

    // The panel as the application begins it: files only, several, of the two document types.
    std::unique_ptr<NSOpenPanel> beginPanel()
    {
        auto panel = std::make_unique<NSOpenPanel>();
        panel->setCanChooseDirectories(false);
        panel->setAllowsMultipleSelection(true);
        panel->setAllowedFileTypes({"xib", "storyboard"});
        // The handler points to the fixture, so the panel must not outlive it; the tests hold the
        // panel in a local.
        panel->begin([this](NSModalResponse response) { responses.push_back(response); });
        QFileDialog* dialog = panel->qtDialog();
        dialog->setDirectory(QString::fromStdString(directory.path()));
        // The dialog lists the folder on a thread of its own; what a user sees is the full list.
        auto* model = dialog->findChild<QFileSystemModel*>();
        // qWaitFor runs the event loop between checks, which lets the listing reach the model. On
        // a timeout the test is marked failed but still gets its panel.
        EXPECT_TRUE(model && QTest::qWaitFor([&] {
            return model->rowCount(model->index(QString::fromStdString(directory.path()))) == 3;
        })) << "the three files of the allowed types";
        return panel;
    }

    // Puts the names into the dialog's file name field and clicks Open, as a user would.
    static void choose(NSOpenPanel& panel, const QString& names)
    {
        QFileDialog* dialog = panel.qtDialog();
        dialog->activateWindow();
        // A failed ASSERT leaves only this function, so callers check the outcome themselves. The
        // dialog must be active first, or the field would not get the keyboard focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        // These are object names inside Qt's own file dialog, so the lookup depends on the
        // non-native one.
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_TRUE(field && buttons);
        field->setFocus();
        field->setText(names);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
    }

    static std::vector<std::string> paths(const NSOpenPanel& panel)
    {
        std::vector<std::string> result;
        for (const URL& url : panel.URLs()) result.push_back(url.path());
        return result;
    }

    testsupport::TemporaryDirectory directory;
    // One entry for each call of the handler from beginPanel(), so a second call would show up as
    // a second element.
    std::vector<NSModalResponse> responses;
};

}  // namespace

TEST_F(NSOpenPanelTest, BeginShowsQtsOwnDialogWithoutBlockingForFilesOfTheAllowedTypes)
{
    auto panel = beginPanel();
    QFileDialog* dialog = panel->qtDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(responses.empty()) << "begin returns before the user ends the panel";
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    // Each type gets "*." in front, and all share one filter entry, parted by a space.
    EXPECT_EQ(dialog->nameFilters(), QStringList{"*.xib *.storyboard"});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    testsupport::grabToArtifact(*dialog, "open-panel.png");

    // With files only, the multiple selection flag picks between ExistingFile and ExistingFiles;
    // with directories the mode is Directory.
    struct Case {
        bool directories, several;
        QFileDialog::FileMode mode;
    } cases[] = {
        {false, false, QFileDialog::ExistingFile},
        {false, true, QFileDialog::ExistingFiles},
        {true, false, QFileDialog::Directory},
    };
    for (const Case& c : cases) {
        NSOpenPanel other;
        other.setCanChooseDirectories(c.directories);
        other.setAllowsMultipleSelection(c.several);
        other.begin([](NSModalResponse) {});
        EXPECT_EQ(other.qtDialog()->fileMode(), c.mode) << c.directories << c.several;
        EXPECT_EQ(other.qtDialog()->nameFilters(), QStringList{"*"}) << "no types: every file";
    }
    // A later begin takes the settings as they are then.
    panel->setAllowedFileTypes({"xib"});
    panel->begin([](NSModalResponse) {});
    EXPECT_EQ(panel->qtDialog(), dialog);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"*.xib"});
}

TEST_F(NSOpenPanelTest, OKHandsOverTheChosenFilesOnceInTheirOrder)
{
    auto panel = beginPanel();
    // Neither alphabetical nor the order of creation, so a sorted result would fail below.
    choose(*panel, "\"b.storyboard\" \"a.xib\" \"D.XIB\"");
    ASSERT_EQ(responses, std::vector<NSModalResponse>{NSModalResponse::OK});
    EXPECT_EQ(long(NSModalResponse::OK), 1);
    std::string folder = directory.path();
    EXPECT_EQ(paths(*panel), (std::vector<std::string>{folder + "/b.storyboard", folder + "/a.xib", folder + "/D.XIB"}));
    EXPECT_TRUE(panel->URLs().front().isFileURL());
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(NSOpenPanelTest, AFileOfAnotherTypeCannotBeChosen)
{
    auto panel = beginPanel();
    // Typed in by name: refused, and the panel stays.
    choose(*panel, "c.txt");
    EXPECT_TRUE(responses.empty());
    EXPECT_TRUE(panel->isVisible());

    // Beside a file of an allowed type, which alone is chosen.
    choose(*panel, "\"a.xib\" \"c.txt\"");
    EXPECT_EQ(responses, std::vector<NSModalResponse>{NSModalResponse::OK});
    EXPECT_EQ(paths(*panel), std::vector<std::string>{directory / "a.xib"});
}

TEST_F(NSOpenPanelTest, CancelHandsOverNothingAndTheHandlerMayReleaseThePanel)
{
    std::unique_ptr<NSOpenPanel> panel = beginPanel();
    QPointer<QFileDialog> dialog = panel->qtDialog();
    std::optional<NSModalResponse> response;
    // Filled beforehand, so that an empty list proves the handler has overwritten it.
    std::vector<URL> urls{URL::fileURLWithPath("/stale")};
    // This second begin passes a handler that destroys the panel during its own call. The URLs
    // must be read before the reset, as panel is null afterwards.
    panel->begin([&](NSModalResponse value) {
        response = value;
        urls = panel->URLs();
        panel.reset();
    });
    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    EXPECT_EQ(response, NSModalResponse::cancel);
    EXPECT_TRUE(urls.empty());
    EXPECT_EQ(panel, nullptr);
    // A deferred delete waits for the event loop; sending such events here carries it out before
    // the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(NSOpenPanelTest, AskedAgainTheShownPanelComesToTheFront)
{
    auto panel = beginPanel();
    QFileDialog* dialog = panel->qtDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    NSWindow other(CGRect(200, 200, 300, 200), NSWindow::StyleMask::titled);
    // Takes the activation away from the dialog, otherwise the wait for it below would prove
    // nothing.
    other.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.qtWidget()));

    panel->makeKeyAndOrderFront();
    EXPECT_EQ(panel->qtDialog(), dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_TRUE(responses.empty());
    other.close();
}
