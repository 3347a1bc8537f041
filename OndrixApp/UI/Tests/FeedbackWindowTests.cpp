/*
 * Tests the feedback window from its fixed properties to the end of a submission. One fixture
 * shows the window with its default model and covers the character limit, the address, the font
 * size actions, the screen event and Submit without a report service. The other runs the same view
 * controller with a model that talks to a loopback HTTP service, so refusals, error codes,
 * timeouts and success can be produced on demand. Text goes in through the Qt editor, and results
 * are read from the model, the controls, the alert and the log.
 */
#include "OndrixAppUI/Feedback/FeedbackWindowController.h"

#include "ScreenTesting.h"
#include "../../App/Tests/ApiTestSupport.h"

#include "OndrixAppTarget/Real/Models/AWSFeedbackModel.h"
#include "OndrixApp/Services/FeedbackModel.h"
#include "OndrixApp/Settings/Persisted/UISettings.h"

#include "AppKitQt/NSApplication.h"
#include "vynUIExtensions/AppKit/Windows/NSWindow+Helpers.h"
#include "Dispatch/MainLoop.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

#include <chrono>

namespace ondrix {
namespace {

using test::LoopbackService;
using Reply = LoopbackService::Reply;

// Sends through the loopback service.
class NetworkedFeedbackViewController : public FeedbackViewController {
public:
    explicit NetworkedFeedbackViewController(std::shared_ptr<FeedbackModel> model) : model_(std::move(model)) {}
    // Overriding this accessor is what puts the given model in place of the default one. It
    // returns a reference to the member, so the model lives at least as long as the controller.
    const std::shared_ptr<FeedbackModel>& model() override { return model_; }

private:
    std::shared_ptr<FeedbackModel> model_;
};

class FeedbackWindowTest : public test::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        feedback = qo::make<FeedbackWindowController>();
        // The handler captures the fixture, and TearDown closes the window while the fixture still
        // exists, so a call made on closing finds a valid counter.
        feedback->onClose().set([this] { ++closes; });
        show(*feedback->øwindow());
    }
    void TearDown() override
    {
        feedback->øwindow()->close();
        ScreenTest::TearDown();
    }

    FeedbackViewController& content() { return *feedback->viewController(); }
    QTextEdit& editor() { return *content().textView().qtTextEdit(); }
    void type(const QString& text)
    {
        editor().setFocus();
        // Inserted in one edit instead of key by key, which keeps the cases with thousands of
        // characters quick and lets joined emoji in whole.
        editor().insertPlainText(text);
    }
    void clear()
    {
        editor().selectAll();
        // textCursor() returns a copy, but removing through it edits the shared document, so the
        // editor's text does change.
        editor().textCursor().removeSelectedText();
    }

    std::shared_ptr<FeedbackWindowController> feedback;
    int closes = 0;
};

TEST_F(FeedbackWindowTest, IsASmallFloatingWindowThatCannotBeMiniaturised)
{
    const auto& window = feedback->øwindow();
    // The expected size is that of the content, so the frame is converted back first to leave out
    // the title bar.
    EXPECT_EQ(window->contentRectForFrameRect(window->frame()).size, (CGSize{530, 320}));
    EXPECT_EQ(window->level(), NSWindow::Level::floating);
    EXPECT_EQ(window->styleMask(), 11u);
    EXPECT_EQ(window->collectionBehavior(), 4354u);
    EXPECT_EQ(window->title(), "Send Feedback");
    EXPECT_TRUE(window->qtWidget()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window->qtWidget()->windowFlags() & Qt::WindowMinimizeButtonHint);
    test::grabToArtifact(*window->contentView(), "FeedbackWindow.png");
}

TEST_F(FeedbackWindowTest, SendingNeedsOneToFiveThousandCharactersCountedAsTheUserSeesThem)
{
    // The cases sit on both sides of each limit: 0 and 5 characters, then 5000 and 5001. The
    // family emoji is one visible character made of 8 UTF-16 units, so 5000 of them take 40000
    // units and still leave 0 remaining. At 5001 the count goes to -1 instead of stopping at 0.
    struct Case {
        QString text;
        bool enabled;
        std::string remaining;
    } cases[] = {
        {"", false, "Remaining symbols: 5000"},
        {"Hello", true, "Remaining symbols: 4995"},
        {QString(5000, 'a'), true, "Remaining symbols: 0"},
        {QString(5001, 'a'), false, "Remaining symbols: -1"},
        {QString("👩‍👩‍👧").repeated(5000), true, "Remaining symbols: 0"},
        {QString("👩‍👩‍👧").repeated(5001), false, "Remaining symbols: -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        // Without this the cases would add up, since typing inserts into the existing text.
        clear();
        type(c.text);
        EXPECT_EQ(content().submitButton().isEnabled(), c.enabled);
        EXPECT_EQ(content().remainingSymbolsLabel().stringValue(), c.remaining);
        // The model follows the text even beyond the limit: only sending is blocked, nothing is
        // cut off.
        EXPECT_EQ(content().model()->message(), c.text.toStdString());
    }
}

TEST_F(FeedbackWindowTest, TheEmailIsAbsentUntilEditedAndEmptyOnceCleared)
{
    EXPECT_EQ(content().model()->email(), std::nullopt);
    QLineEdit* field = content().emailTextField().qtLineEdit();
    content().emailTextField().window()->makeFirstResponder(&content().emailTextField());
    QTest::keyClicks(field, "me@x.org");
    EXPECT_EQ(content().model()->email(), std::optional<std::string>("me@x.org"));
    field->selectAll();
    // Deleting the whole selection is an edit too, so the address becomes an empty string and does
    // not return to being absent.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(content().model()->email(), std::optional<std::string>(""));
}

TEST_F(FeedbackWindowTest, FontSizeActionsAlongTheResponderChainStepTheSettingAndTheTextFollows)
{
    UISettings settings;
    // A known start makes the steps exact: 13 goes to 14, 15 and back to 14, and the reset then
    // gives the system size.
    settings.setFontSize(13);
    QTest::qWait(10);
    content().textView().window()->makeFirstResponder(&content().textView());
    struct Case {
        Selector action;
        CGFloat size;
    } cases[] = {{"fontSizeIncrease", 14}, {"fontSizeIncrease", 15}, {"fontSizeDecrease", 14},
                 {"fontSizeReset", NSFont::systemFontSize()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // With no target given, the action is looked up from the first responder onwards, which is
        // why the text view was made first responder above.
        EXPECT_TRUE(NSApplication::shared().sendAction(c.action, nullptr, nullptr));
        EXPECT_EQ(settings.fontSize(), c.size);
        // The setting changes at once, but the text may follow later through the main loop, so its
        // font is polled for up to two seconds.
        ASSERT_TRUE(MainLoop::runUntil([&] { return content().textView().font().pointSize() == c.size; },
                                       std::chrono::seconds(2)));
    }
}

TEST_F(FeedbackWindowTest, SendsOneScreenEventWhenItAppears)
{
    // SetUp has already shown the window once. Closing it and starting the capture before showing
    // it again leaves exactly one appearance to be logged.
    feedback->øwindow()->close();
    test::TestLogCapture capture;
    show(*feedback->øwindow());
    QTest::qWait(10);
    EXPECT_EQ(screenEvents(capture),
              std::vector<std::string>{R"(Will collect: action=screen; parameters=["screenName": "feedback"])"});
}

// The warning lines of a capture.
std::vector<std::string> warnings(const test::TestLogCapture& capture)
{
    std::vector<std::string> lines;
    for (const auto& line : capture.lines())
        if (line.level == qo::LogLevel::warn) lines.push_back(line.message);
    return lines;
}

// The application object of these tests has no report service: Submit sends nothing, and the window says so and
// stays open with the text and the address; the log has one warning line and no error line.
TEST_F(FeedbackWindowTest, WithoutAServiceSubmitSaysNothingWasSentAndKeepsTheMessage)
{
    type("Nice tool");
    content().emailTextField().window()->makeFirstResponder(&content().emailTextField());
    QTest::keyClicks(content().emailTextField().qtLineEdit(), "me@x.org");
    // Started after the typing, so the captured lines belong to the submission.
    test::TestLogCapture capture;
    ::testing::internal::CaptureStdout();
    QTest::mouseClick(content().submitButton().findChild<QPushButton*>(), Qt::LeftButton);
    QMessageBox* alert = nullptr;
    // The assignment inside the condition is intended: a null result keeps the wait going, and the
    // first alert found stays in the variable for the checks below.
    bool shown = QTest::qWaitFor([&] { return (alert = feedback->øwindow()->qtWidget()->findChild<QMessageBox*>()); }, 5000);
    // Standard output is given back before the assertion, which would otherwise leave the test
    // with the output still redirected.
    std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(shown);
    EXPECT_NE(alert->text().indexOf("The feedback was not sent: no report service is configured, so nothing left this "
                                    "computer."),
              -1)
        << alert->text().toStdString();
    EXPECT_NE(alert->text().indexOf("README, under \u201CService configuration\u201D"), -1);
    test::grabToArtifact(*feedback->øwindow()->contentView(), "FeedbackWindow-no-service.png");
    EXPECT_TRUE(feedback->øwindow()->isVisible());
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(content().textView().string().utf8(), "Nice tool");
    EXPECT_EQ(content().model()->email(), std::optional<std::string>("me@x.org"));
    EXPECT_EQ(content().model()->message(), "Nice tool");
    EXPECT_TRUE(content().submitButton().isEnabled());
    EXPECT_FALSE(content().progressIndicator().isAnimating());
    // Comparing the whole list also fails on a second warning.
    EXPECT_EQ(warnings(capture), std::vector<std::string>{"The feedback was not sent: no report service is configured."});
    EXPECT_EQ(printed.find("[E]"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("completed"), std::string::npos) << printed;
    alert->close();
}

class NetworkedFeedbackTest : public test::ScreenTest {
protected:
    LoopbackService service;
};

// Every submission ends: a service that refuses, fails or never answers (within the request's timeout) is a
// failure shown in the window, with the text kept and sending enabled again; an answer of 201 closes it.
TEST_F(NetworkedFeedbackTest, EverySubmissionEndsWithTheWindowClosedOrTheFailureShown)
{
    enum class Service { refuses, fails, neverAnswers, creates };
    struct Case {
        const char* name;
        Service service;
        // Part of the alert's text to look for; null marks the case that has to close the window
        // instead.
        const char* shown;
    } cases[] = {
        {"refused", Service::refuses, "Could not connect"},
        {"500", Service::fails, "Unexpected HTTP status code: 500"},
        {"no answer", Service::neverAnswers, "timed out"},
        {"201", Service::creates, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew in each round because it refers to that round's case. The refused case never
        // gets here, as its base URL points to another address.
        service.answer([&](const LoopbackService::Request&) {
            if (c.service == Service::neverAnswers) return Reply::stall();
            return Reply::status(c.service == Service::fails ? 500 : 201, R"({"id":"f-1"})");
        });
        auto configuration = service.configuration();
        // Kept short so that the stalled reply turns into a failure well within the ten seconds
        // waited below.
        configuration->requestTimeout = 1;
        if (c.service == Service::refuses) configuration->apiBaseURL = test::refusingAddress();
        auto model = std::make_shared<AWSFeedbackModel>(configuration, LoopbackService::userId());
        auto content = std::make_shared<NetworkedFeedbackViewController>(model);
        auto window = qo::makeWindow(CGRect(0, 0, 530, 320), NSWindow::StyleMask::titled);
        window->setContentViewController(content);
        int closes = 0;
        content->onClose().set([&] { ++closes; });
        show(*window);
        content->textView().qtTextEdit()->insertPlainText("Nice tool");

        QTest::mouseClick(content->submitButton().findChild<QPushButton*>(), Qt::LeftButton);
        // Checked right after the click. The failure branch takes the button's return to enabled
        // as the sign that sending has ended, and that wait would be over at once if the button
        // had never been disabled.
        EXPECT_FALSE(content->submitButton().isEnabled());
        if (!c.shown) {
            ASSERT_TRUE(MainLoop::runUntil([&] { return closes == 1; }, std::chrono::seconds(10)));
            // The service is shared by all rounds, so this case's request is the last one in its
            // list.
            EXPECT_EQ(test::jsonOf(service.server().requests().back().body)["message"], "Nice tool");
        } else {
            ASSERT_TRUE(MainLoop::runUntil([&] { return content->submitButton().isEnabled(); }, std::chrono::seconds(10)));
            // Looked up once, without a wait, so the alert has to exist by the time the button is
            // enabled again.
            auto* alert = window->qtWidget()->findChild<QMessageBox*>();
            ASSERT_NE(alert, nullptr);
            EXPECT_NE(alert->text().indexOf(c.shown), -1) << alert->text().toStdString();
            EXPECT_EQ(content->textView().string().utf8(), "Nice tool");
            EXPECT_EQ(content->model()->message(), "Nice tool");
            EXPECT_EQ(closes, 0);
            // Closed before its window, so that no alert is left open when the next round starts.
            alert->close();
        }
        window->close();
    }
}

}  // namespace
}  // namespace ondrix
