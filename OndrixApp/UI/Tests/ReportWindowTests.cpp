#include "OndrixAppUI/Report/ReportErrorView.h"
#include "OndrixAppUI/Report/ReportViewController.h"
#include "OndrixAppUI/Report/ReportWindow.h"

#include "ScreenTesting.h"
#include "../../App/Tests/ApiTestSupport.h"

#include "OndrixAppTarget/Real/Models/AWSReportModel.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/NSScroller.h"
#include "Dispatch/MainLoop.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace ondrix {
namespace {

using test::LoopbackService;
using Reply = LoopbackService::Reply;

std::vector<Failure> errors(const std::vector<std::string>& descriptions)
{
    std::vector<Failure> result;
    for (const auto& description : descriptions) result.emplace_back("Processing the document", std::runtime_error(description));
    return result;
}

QAbstractButton* qtButton(NSView& button) { return button.findChild<QAbstractButton*>(); }

class ReportWindowTest : public test::ScreenTest {
protected:
    std::shared_ptr<ReportWindow> window(std::optional<Data> data, std::vector<std::string> descriptions,
                                         std::string path = "/work/Main.xib",
                                         UReportWindowPresentationMode mode = UReportWindowPresentationMode::none)
    {
        auto model = std::make_shared<AWSReportModel>(URL::fileURLWithPath(path), std::move(data),
                                                      configuration, LoopbackService::userId());
        model->setErrors(errors(descriptions));
        auto made = ReportWindow::make(model, mode);
        made->onClose().set(std::nullopt, [this](const bool& isSent) { closes.push_back(isSent); });
        return made;
    }
    ReportViewController& controller(ReportWindow& window) { return *window.viewController(); }

    LoopbackService service;
    // What the next window's model sends through.
    std::shared_ptr<ServiceConfiguration> configuration = service.configuration();
    std::vector<bool> closes;
};

// The colour of a row's background, read beside its right edge.
QColor rowBackground(NSView& row)
{
    QImage image = row.grab().toImage();
    return image.pixelColor(image.width() - 4, 4);
}

TEST_F(ReportWindowTest, ListsEachErrorOnAlternatingRowsWithTheAttachmentTicked)
{
    auto report = window(Data(std::string("<document/>")), {"First problem", "Second problem", "Third problem"});
    show(*report);
    ReportViewController& content = controller(*report);

    EXPECT_EQ(report->title(), "Report a Problem");
    EXPECT_EQ(report->styleMask(), 11u);
    EXPECT_EQ(report->collectionBehavior(), 4354u);
    EXPECT_GE(content.tableView().frame().size.height, 120);
    EXPECT_TRUE(content.attachmentsCheckbox().isChecked());
    EXPECT_FALSE(content.attachmentsStackView().isHidden());
    EXPECT_FALSE(content.attachmentsInfoLabel().isHidden());

    NSAttributedString title = content.attachmentsCheckbox().attributedTitle();
    EXPECT_EQ(title.string().utf8(), "Attach Main.xib file.");
    for (auto [index, bold] : {std::pair{0, false}, {7, true}, {14, true}, {15, false}}) {
        auto font = title.attributesAtIndex(index).find(NSFontAttributeName)->as<NSFont>();
        ASSERT_TRUE(font);
        EXPECT_EQ(font->weight() > NSFontWeightRegular, bold) << "at " << index;
    }

    struct Row {
        QColor light;
        QColor dark;
    } rows[] = {{QColor(0xF2F2F2), QColor(0x32302F)}, {QColor(0xEEEEEE), QColor(0x292827)}, {QColor(0xF2F2F2), QColor(0x32302F)}};
    QTest::qWait(50);
    test::grabToArtifact(*report->contentView(), "ReportWindow-light.png");
    for (int index = 0; index < 3; ++index) {
        auto* row = test::viewWithID<ReportErrorView>(*report->contentView(), "REV-" + std::to_string(index));
        ASSERT_NE(row, nullptr) << index;
        EXPECT_EQ(row->order(), index % 2 ? ReportErrorView::Order::odd : ReportErrorView::Order::even);
        EXPECT_EQ(rowBackground(*row), rows[index].light) << index;
    }
    EXPECT_EQ(test::viewWithID(*report->contentView(), "REV-3"), nullptr);
    // Three rows fit in the list: no scroller shows.
    NSScroller* scroller = content.tableView().scrollView().verticalScroller();
    ASSERT_TRUE(scroller);
    EXPECT_TRUE(scroller->isHidden());

    report->setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    QTest::qWait(20);
    test::grabToArtifact(*report->contentView(), "ReportWindow-dark.png");
    for (int index = 0; index < 3; ++index) {
        auto* row = test::viewWithID(*report->contentView(), "REV-" + std::to_string(index));
        EXPECT_EQ(rowBackground(*row), rows[index].dark) << index;
    }
    report->close();
}

// A long report lays its first rows out exactly as a short one does: the same frames for each row and for
// every view in it, and for the list around them.
TEST_F(ReportWindowTest, TheFirstRowsOfALongReportLieAsInAShortOne)
{
    auto framesOf = [](NSView& root, std::size_t rows) {
        std::vector<CGRect> frames;
        for (std::size_t index = 0; index < rows; ++index) {
            auto* row = test::viewWithID(root, "REV-" + std::to_string(index));
            if (!row) return std::vector<CGRect>{};
            frames.push_back(row->frame());
            for (NSView* view : qo::allSubviews(*row)) frames.push_back(view->frame());
        }
        return frames;
    };
    std::vector<std::string> descriptions;
    for (int index = 0; index < 200; ++index)
        descriptions.push_back("Unexpected value \"performCommand" + std::to_string(index) + ":\" of selector");

    auto shortReport = window(std::nullopt, {descriptions.begin(), descriptions.begin() + 10});
    show(*shortReport);
    auto longReport = window(std::nullopt, descriptions);
    show(*longReport);
    ASSERT_EQ(longReport->contentView()->frame(), shortReport->contentView()->frame());
    EXPECT_EQ(controller(*longReport).tableView().frame(), controller(*shortReport).tableView().frame());
    const std::vector<CGRect> expected = framesOf(*shortReport->contentView(), 10);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(framesOf(*longReport->contentView(), 10), expected);
    // The last row is there too, one step below the one before it for each row.
    NSView& list = *longReport->contentView();
    auto* first = test::viewWithID(list, "REV-0");
    auto* second = test::viewWithID(list, "REV-1");
    auto* last = test::viewWithID(list, "REV-199");
    ASSERT_TRUE(first && second && last);
    const CGFloat step = second->frame().origin.y - first->frame().origin.y;
    EXPECT_GT(step, 0);
    EXPECT_NEAR(last->frame().origin.y, first->frame().origin.y + 199 * step, 1e-6);
    EXPECT_EQ(last->frame().size, first->frame().size);
    shortReport->close();
    longReport->close();
}

TEST_F(ReportWindowTest, OutsideTextStaysTextInLabelsAndInTheCheckBoxTitle)
{
    auto report = window(Data(std::string("x")), {"<b>x</b> & y"}, "/work/a*b*.xib");
    show(*report);
    auto* row = test::viewWithID<ReportErrorView>(*report->contentView(), "REV-0");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->label().stringValue(), "<b>x</b> & y");
    QTextDocument shown;
    shown.setHtml(row->label().qtLabel()->text());
    EXPECT_EQ(shown.toPlainText().toStdString(), "<b>x</b> & y");

    NSAttributedString title = controller(*report).attachmentsCheckbox().attributedTitle();
    EXPECT_EQ(title.string().utf8(), "Attach a*b*.xib file.");
    NSRange bold{0, 0};
    auto font = title.attributesAtIndex(7, &bold).find(NSFontAttributeName)->as<NSFont>();
    EXPECT_GT(font->weight(), NSFontWeightRegular);
    EXPECT_EQ(bold.location, 7);
    EXPECT_EQ(bold.length, 8) << "the whole name is bold";
    report->close();
}

TEST_F(ReportWindowTest, WithoutDataNothingIsAttachedWhateverTheBoxSays)
{
    auto report = window(std::nullopt, {"Broken"});
    show(*report);
    ReportViewController& content = controller(*report);
    EXPECT_TRUE(content.attachmentsStackView().isHidden());
    EXPECT_TRUE(content.attachmentsInfoLabel().isHidden());
    EXPECT_TRUE(content.model()->shouldAttachFile());

    QTest::mouseClick(qtButton(content.continueButton()), Qt::LeftButton);
    ASSERT_TRUE(MainLoop::runUntil([&] { return !closes.empty(); }, std::chrono::seconds(10)));
    auto body = test::jsonOf(service.server().requests().at(0).body);
    EXPECT_FALSE(body.contains("data"));
    EXPECT_FALSE(body.contains("isCompressed"));
    EXPECT_EQ(body["errors"], nlohmann::json::array({"Broken"}));
}

TEST_F(ReportWindowTest, SendingDisablesTheBoxAndSubmitUntilTheServiceAnswers)
{
    struct Case {
        int status;
        bool closes;
    } cases[] = {{201, true}, {500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        closes.clear();
        std::atomic<bool> answer = false;
        service.answer([&](const test::LoopbackService::Request&) {
            while (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return Reply::status(c.status, R"({"id":"r-1"})");
        });
        std::size_t before = service.server().requests().size();
        auto report = window(Data(std::string("<document/>")), {"Broken"});
        show(*report);
        ReportViewController& content = controller(*report);

        QTest::mouseClick(qtButton(content.continueButton()), Qt::LeftButton);
        EXPECT_FALSE(content.attachmentsCheckbox().isEnabled());
        EXPECT_FALSE(content.continueButton().isEnabled());
        EXPECT_TRUE(content.closeButton().isEnabled());
        answer = true;

        if (c.closes) {
            ASSERT_TRUE(MainLoop::runUntil([&] { return !closes.empty(); }, std::chrono::seconds(10)));
            EXPECT_EQ(closes, std::vector<bool>{true});
            EXPECT_FALSE(report->isVisible());
        } else {
            ASSERT_TRUE(MainLoop::runUntil([&] { return content.continueButton().isEnabled(); }, std::chrono::seconds(10)));
            auto* alert = report->qtWidget()->findChild<QMessageBox*>();
            ASSERT_NE(alert, nullptr);
            EXPECT_NE(alert->text().indexOf("500"), -1) << alert->text().toStdString();
            EXPECT_TRUE(content.attachmentsCheckbox().isEnabled());
            EXPECT_TRUE(report->isVisible());
            EXPECT_TRUE(closes.empty());
            alert->close();
            report->close();
        }
        auto requests = service.server().requests();
        ASSERT_EQ(requests.size(), before + 1) << "one request per submission";
        EXPECT_EQ(requests.back().method, "POST");
        EXPECT_EQ(requests.back().target, "/issues");
    }
}

// A service that cannot be reached or never answers is a failure shown in the window within the request's
// timeout, with Submit and the box enabled again and the window left open.
TEST_F(ReportWindowTest, AServiceThatRefusesOrNeverAnswersIsAFailureShownWithinTheTimeout)
{
    using namespace std::chrono;
    struct Case {
        const char* name;
        bool refuses;
        const char* shown;
    } cases[] = {
        {"refused", true, "Could not connect"},
        {"no answer", false, "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closes.clear();
        service.answer([](const LoopbackService::Request&) { return Reply::stall(); });
        configuration = service.configuration();
        configuration->requestTimeout = 1;
        if (c.refuses) configuration->apiBaseURL = test::refusingAddress();
        auto report = window(Data(std::string("<document/>")), {"Broken"});
        show(*report);
        ReportViewController& content = controller(*report);

        auto submitted = steady_clock::now();
        QTest::mouseClick(qtButton(content.continueButton()), Qt::LeftButton);
        EXPECT_FALSE(content.continueButton().isEnabled());
        ASSERT_TRUE(MainLoop::runUntil([&] { return content.continueButton().isEnabled(); }, seconds(10)));
        EXPECT_LT(steady_clock::now() - submitted, milliseconds(3000));
        auto* alert = report->qtWidget()->findChild<QMessageBox*>();
        ASSERT_NE(alert, nullptr);
        EXPECT_NE(alert->text().indexOf(c.shown), -1) << alert->text().toStdString();
        EXPECT_TRUE(content.attachmentsCheckbox().isEnabled());
        EXPECT_FALSE(content.progressIndicator().isAnimating());
        EXPECT_TRUE(report->isVisible());
        EXPECT_TRUE(closes.empty());
        alert->close();
        report->close();
        EXPECT_EQ(closes, std::vector<bool>{false});
    }
}

TEST_F(ReportWindowTest, CancellingOrClosingEndsTheReportUnsentAndASheetStaysOpen)
{
    {
        auto report = window(std::nullopt, {});
        show(*report);
        QTest::mouseClick(qtButton(controller(*report).closeButton()), Qt::LeftButton);
        EXPECT_EQ(closes, std::vector<bool>{false});
        EXPECT_FALSE(report->isVisible());
    }
    closes.clear();
    {
        auto report = window(std::nullopt, {});
        show(*report);
        report->qtWidget()->close();
        EXPECT_EQ(closes, std::vector<bool>{false});
    }
    closes.clear();
    {
        auto report = window(std::nullopt, {}, "/work/Main.xib", UReportWindowPresentationMode::windowSheet);
        show(*report);
        QTest::mouseClick(qtButton(controller(*report).closeButton()), Qt::LeftButton);
        EXPECT_EQ(closes, std::vector<bool>{false});
        EXPECT_TRUE(report->isVisible()) << "the presenter ends the sheet";
        EXPECT_EQ(report->delegate(), nullptr);
        report->close();
        EXPECT_EQ(closes, std::vector<bool>{false}) << "nothing more once the report has ended";
    }
}

// The widget with the keyboard, or the window's content when none has it.
QWidget& keyboardTarget(ReportWindow& window)
{
    QWidget* focused = QApplication::focusWidget();
    return focused && focused->window() == window.qtWidget() ? *focused : *window.contentView();
}

// Tab goes along the check box, Cancel and Submit, and the control with the keyboard shows a focus frame in light
// and in dark; Escape ends the report unsent, as Cancel does.
TEST_F(ReportWindowTest, TabShowsWhichControlHasTheKeyboardAndEscapeCancels)
{
    auto report = window(Data(std::string("<document/>")), {"Broken"});
    show(*report);
    ASSERT_TRUE(QTest::qWaitForWindowActive(report->qtWidget()));
    ReportViewController& content = controller(*report);
    NSView* controls[] = {&content.attachmentsCheckbox(), &content.closeButton(), &content.continueButton()};
    struct Look {
        const char* name;
        std::string_view appearance;
    } looks[] = {{"light", NSAppearanceNameAqua}, {"dark", NSAppearanceNameDarkAqua}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        report->setAppearance(NSAppearance::appearanceNamed(look.appearance));
        report->makeFirstResponder(report.get());
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QTest::qWait(20);
        std::vector<QImage> plain;
        for (NSView* control : controls) plain.push_back(control->grab().toImage());
        for (std::size_t index = 0; index < std::size(controls); ++index) {
            SCOPED_TRACE(index);
            QTest::keyClick(&keyboardTarget(*report), Qt::Key_Tab);
            QTest::qWait(10);
            EXPECT_EQ(report->firstResponder(), controls[index]);
            ASSERT_EQ(QApplication::focusWidget(), qtButton(*controls[index]));
            EXPECT_NE(controls[index]->grab().toImage(), plain[index]) << "no focus frame";
        }
        test::grabToArtifact(*report->contentView(), std::string("ReportWindow-focus-") + look.name + ".png");
        QTest::keyClick(&keyboardTarget(*report), Qt::Key_Tab);
        EXPECT_EQ(report->firstResponder(), controls[0]) << "round again";
    }
    EXPECT_TRUE(closes.empty());
    QTest::keyClick(&keyboardTarget(*report), Qt::Key_Escape);
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_FALSE(report->isVisible());
    EXPECT_TRUE(service.server().requests().empty()) << "nothing was sent";
}

TEST_F(ReportWindowTest, AClickOnThePrivacyNoteCountsAndOpensThePrivacyPage)
{
    auto report = window(std::nullopt, {});
    show(*report);
    std::vector<std::string> opened;
    PrivacyLinkView& privacy = controller(*report).privacyLinkView();
    privacy.setOpener([&](const URL& url, const URLOpenCompletion& completion) {
        opened.push_back(url.absoluteString());
        completion(true);
    });
    test::TestLogCapture capture;
    NSView& label = privacy.privacyLabel();
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(int(label.frame().size.width / 2), 4));
    ASSERT_EQ(opened, std::vector<std::string>{rawValue(WebsiteURL::privacy)});
    auto lines = capture.messages("App");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Will collect: action=url; parameters=[\"webUrl\": \"" + opened[0] + "\"]"),
              lines.end());
    report->close();
}

TEST_F(ReportWindowTest, SendsOneScreenEventEachTimeItAppears)
{
    test::TestLogCapture capture;
    auto report = window(std::nullopt, {});
    show(*report);
    QTest::qWait(10);
    EXPECT_EQ(screenEvents(capture), std::vector<std::string>{R"(Will collect: action=screen; parameters=["screenName": "report"])"});
    report->close();
}

}  // namespace
}  // namespace ondrix
