#include "OndrixAppUI/Feedback/FeedbackWindowController.h"

#include "ScreenTesting.h"
#include "../../App/Tests/ApiTestSupport.h"

#include "OndrixAppMain/Real/Models/AWSFeedbackModel.h"
#include "OndrixApp/Settings/Persisted/UISettings.h"

#include "AppKitQt/NSApplication.h"
#include "vynUIExtensions/AppKit/Windows/NSWindow+Helpers.h"
#include "Dispatch/MainLoop.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

namespace ondrix {
namespace {

using test::LoopbackService;
using Reply = LoopbackService::Reply;

// Sends through the loopback service.
class NetworkedFeedbackViewController : public FeedbackViewController {
public:
    explicit NetworkedFeedbackViewController(std::shared_ptr<FeedbackModel> model) : model_(std::move(model)) {}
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
        editor().insertPlainText(text);
    }
    void clear()
    {
        editor().selectAll();
        editor().textCursor().removeSelectedText();
    }

    std::shared_ptr<FeedbackWindowController> feedback;
    int closes = 0;
};

TEST_F(FeedbackWindowTest, IsASmallFloatingWindowThatCannotBeMiniaturised)
{
    const auto& window = feedback->øwindow();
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
        clear();
        type(c.text);
        EXPECT_EQ(content().submitButton().isEnabled(), c.enabled);
        EXPECT_EQ(content().remainingSymbolsLabel().stringValue(), c.remaining);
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
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(content().model()->email(), std::optional<std::string>(""));
}

TEST_F(FeedbackWindowTest, FontSizeActionsAlongTheResponderChainStepTheSettingAndTheTextFollows)
{
    UISettings settings;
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
        EXPECT_TRUE(NSApplication::shared().sendAction(c.action, nullptr, nullptr));
        EXPECT_EQ(settings.fontSize(), c.size);
        ASSERT_TRUE(MainLoop::runUntil([&] { return content().textView().font().pointSize() == c.size; },
                                       std::chrono::seconds(2)));
    }
}

TEST_F(FeedbackWindowTest, SendsOneScreenEventWhenItAppears)
{
    feedback->øwindow()->close();
    test::TestLogCapture capture;
    show(*feedback->øwindow());
    QTest::qWait(10);
    EXPECT_EQ(screenEvents(capture),
              std::vector<std::string>{R"(Will collect: action=screen; parameters=["screenName": "feedback"])"});
}

class NetworkedFeedbackTest : public test::ScreenTest {
protected:
    LoopbackService service;
};

TEST_F(NetworkedFeedbackTest, AFailureKeepsTheTextAndEnablesSendingAgainWhileSuccessCloses)
{
    struct Case {
        int status;
        bool closes;
    } cases[] = {{500, false}, {201, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        service.answer([&](const LoopbackService::Request&) { return Reply::status(c.status, R"({"id":"f-1"})"); });
        auto model = std::make_shared<AWSFeedbackModel>(service.configuration(), LoopbackService::userId());
        auto content = std::make_shared<NetworkedFeedbackViewController>(model);
        auto window = qo::makeWindow(CGRect(0, 0, 530, 320), NSWindow::StyleMask::titled);
        window->setContentViewController(content);
        int closes = 0;
        content->onClose().set([&] { ++closes; });
        show(*window);
        content->textView().qtTextEdit()->insertPlainText("Nice tool");

        QTest::mouseClick(content->submitButton().findChild<QPushButton*>(), Qt::LeftButton);
        EXPECT_FALSE(content->submitButton().isEnabled());
        if (c.closes) {
            ASSERT_TRUE(MainLoop::runUntil([&] { return closes == 1; }, std::chrono::seconds(10)));
        } else {
            ASSERT_TRUE(MainLoop::runUntil([&] { return content->submitButton().isEnabled(); }, std::chrono::seconds(10)));
            EXPECT_NE(window->qtWidget()->findChild<QMessageBox*>(), nullptr);
            EXPECT_EQ(content->textView().string().utf8(), "Nice tool");
            EXPECT_EQ(content->model()->message(), "Nice tool");
            EXPECT_EQ(closes, 0);
        }
        EXPECT_EQ(test::jsonOf(service.server().requests().back().body)["message"], "Nice tool");
        window->close();
    }
}

}  // namespace
}  // namespace ondrix
