#include "OndrixAppUI/Document/Views/DocumentStatusBarView.h"

#include "DocumentViewTest.h"

#include "OndrixApp/App.h"
#include "OndrixApp/L10n.h"
#include "OndrixApp/State.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIReusable/AppKit/Ladder/StandaloneViewHolder.h"

#include "AppKit/NSAppearance.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace ondrix {
namespace {

using Event = DocumentStatusBarView::Event;

// The colour as #RRGGBB under the appearance.
std::string hexUnder(const NSColor::Ptr& color, std::string_view appearance)
{
    CGFloat red = 0, green = 0, blue = 0, alpha = 0;
    NSAppearance::appearanceNamed(appearance)->performAsCurrentDrawingAppearance(
        [&] { color->colorUsingType(NSColor::ColorType::componentBased)->getRed(red, green, blue, alpha); });
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", int(std::lround(red * 255)), int(std::lround(green * 255)),
                  int(std::lround(blue * 255)));
    return text;
}

// `over` with `color` at `alpha` laid on it.
QColor blended(const QColor& over, const QColor& color, double alpha)
{
    auto mix = [&](int below, int above) { return int(std::lround(below * (1 - alpha) + above * alpha)); };
    return QColor(mix(over.red(), color.red()), mix(over.green(), color.green()), mix(over.blue(), color.blue()));
}

bool isNear(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

class DocumentStatusBarViewTest : public test::DocumentViewTest {
protected:
    void SetUp() override
    {
        DocumentViewTest::SetUp();
        AnalyticsSettings settings;
        settings.setTrackingEnabled(true);
        settings.setCrashReportingEnabled(true);
    }

    // A bar along the bottom of the window, 28 points high, over a processed model.
    DocumentStatusBarView& addBar(qo::StandaloneViewHolder<DocumentStatusBarView>& holder,
                                  std::shared_ptr<DocumentProcessingModel> model)
    {
        if (holder) holder->removeFromSuperview().release();
        holder.reset(qo::make<DocumentStatusBarView>(std::move(model)));
        DocumentStatusBarView& bar = *holder;
        content().addSubview(&bar);
        qo::activate(qo::LayoutConstraintPin().horizontalEdges({&bar}));
        qo::activate({bar.bottomAnchor().constraintEqualToAnchor(content().bottomAnchor()),
                      bar.heightAnchor().constraintEqualToConstant(28)});
        bar.eventHandler = [this](const Event& event) { events.push_back(event); };
        content().layoutSubtreeIfNeeded();
        return bar;
    }
    static void process(DocumentProcessingModel& model, bool force)
    {
        model.process(force);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return model.onPresentation().value().kind() != DocumentProcessingModel::PresentationEvent::Kind::show; },
            3000));
    }
    // The frame in the bar's coordinates.
    static CGRect frameInBar(NSView& view, DocumentStatusBarView& bar)
    {
        return view.convertRectToView(view.bounds(), &bar);
    }

    qo::StandaloneViewHolder<DocumentStatusBarView> bar;
    std::vector<Event> events;
};

TEST_F(DocumentStatusBarViewTest, TheErrorButtonShowsTheCountAndFollowsAReprocess)
{
    struct Case {
        int problems;
        bool shown;
    };
    for (const Case& c : {Case{0, false}, Case{3, true}}) {
        SCOPED_TRACE(c.problems);
        auto model = modelFor("Doc.xib", test::documentText("iOS.CocoaTouch", c.problems));
        process(*model, false);
        ASSERT_EQ(model->errors().value().size(), size_t(c.problems));
        DocumentStatusBarView& shown = addBar(bar, model);
        EXPECT_EQ(!shown.errorReportView().isHidden(), c.shown);
        if (c.shown) {
            EXPECT_EQ(shown.errorReportView().errorButton().title(), L10n::StatusBar::errors(3));
        }
    }

    // The list empties first, then comes back with the new count.
    DocumentProcessingModel& model = *bar->model();
    std::vector<std::string> seen;
    qo::DisposeBag bag;
    bag += model.errors().observable().observe(false, std::nullopt, [&] {
        seen.push_back(bar->errorReportView().isHidden() ? "hidden" : bar->errorReportView().errorButton().title());
    });
    write("Doc.xib", test::documentText("iOS.CocoaTouch", 1));
    process(model, true);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "hidden");
    EXPECT_EQ(seen.back(), L10n::StatusBar::errors(1));
    EXPECT_FALSE(bar->errorReportView().isHidden());
}

TEST_F(DocumentStatusBarViewTest, HoveringTheErrorButtonLightensItsRed)
{
    auto model = modelFor("Doc.xib", test::documentText("iOS.CocoaTouch", 3));
    process(*model, false);
    DocumentStatusBarView& shown = addBar(bar, model);
    DocumentStatusBarReportErrorView& errors = shown.errorReportView();
    const CGRect box = frameInBar(errors, shown);
    // Between the left border and the icon, half-way up; the grab is y down.
    const QPoint probe(int(box.minX()) + 4, int(shown.bounds().size.height - box.midY()));
    const QPoint outside(int(box.minX()) - 20, probe.y());
    const QColor red(0xE8, 0x55, 0x55);

    QImage resting = grabToArtifact(shown, "document-status-bar.png");
    EXPECT_TRUE(isNear(resting.pixelColor(probe), blended(resting.pixelColor(outside), red, 0.2)))
        << resting.pixelColor(probe).name().toStdString();

    const CGPoint inside = errors.convertPointToView(CGPoint(errors.bounds().midX(), errors.bounds().midY()), nullptr);
    QTest::mouseMove(&content(), QPoint(int(inside.x), int(content().bounds().size.height - inside.y)));
    ASSERT_TRUE(errors.øisMouseOver());
    QImage hovered = grabToArtifact(shown, "document-status-bar-hovered.png");
    EXPECT_TRUE(isNear(hovered.pixelColor(probe), blended(hovered.pixelColor(outside), red, 0.1)))
        << hovered.pixelColor(probe).name().toStdString();

    QTest::mouseMove(&content(), QPoint(5, 5));
    EXPECT_FALSE(errors.øisMouseOver());
    EXPECT_EQ(grabToArtifact(shown, "document-status-bar-left.png").pixelColor(probe), resting.pixelColor(probe));
}

TEST_F(DocumentStatusBarViewTest, ThePrivacyButtonIsBlueInEveryBarWhileEitherSwitchIsOff)
{
    auto model = modelFor("Doc.xib", test::documentText("iOS.CocoaTouch"));
    qo::StandaloneViewHolder<DocumentStatusBarView> other;
    DocumentStatusBarView& first = addBar(bar, model);
    DocumentStatusBarView& second = addBar(other, model);
    auto tints = [&](std::string_view appearance) {
        return std::vector<std::string>{hexUnder(first.cloudStatusButton().contentTintColor(), appearance),
                                        hexUnder(second.cloudStatusButton().contentTintColor(), appearance)};
    };
    using Tints = std::vector<std::string>;
    EXPECT_EQ(tints(NSAppearanceNameAqua), (Tints{"#787878", "#787878"}));
    EXPECT_EQ(tints(NSAppearanceNameDarkAqua), (Tints{"#C1C1C1", "#C1C1C1"}));

    // Switched in the preferences, through a settings object of its own.
    AnalyticsSettings preferences;
    struct Case {
        bool tracking;
        bool crashes;
        const char* tint;
    };
    for (const Case& c : {Case{false, true, "#4E7ED0"}, Case{true, false, "#4E7ED0"}, Case{true, true, "#787878"}}) {
        SCOPED_TRACE(std::string(c.tracking ? "tracking" : "") + (c.crashes ? " crashes" : ""));
        preferences.setTrackingEnabled(c.tracking);
        preferences.setCrashReportingEnabled(c.crashes);
        EXPECT_EQ(tints(NSAppearanceNameAqua), (Tints{c.tint, c.tint}));
    }

    std::optional<PreferencesPageID> opened;
    App::shared().state().onShowSettings().setCallback([&](const PreferencesPageID& page) { opened = page; });
    QTest::mouseClick(first.cloudStatusButton().qtButton(), Qt::LeftButton);
    App::shared().state().onShowSettings().reset();
    EXPECT_EQ(opened, PreferencesPageID::feedback);
}

TEST_F(DocumentStatusBarViewTest, ThePaneButtonsSendTheirCommandsAndSitInTheFormat)
{
    auto model = modelFor("Doc.xib", test::documentText("iOS.CocoaTouch", 3));
    process(*model, false);
    DocumentStatusBarView& shown = addBar(bar, model);
    DocumentStatusBarWindowLayoutView& panes = shown.windowLayoutView();
    for (qo::Button* button : {&panes.revealTopViewButton(), &panes.resetButton(), &panes.revealBottomViewButton()}) {
        EXPECT_FALSE(button->isBordered());
        EXPECT_EQ(hexUnder(button->contentTintColor(), NSAppearanceNameAqua), "#787878");
        QTest::mouseClick(button->qtButton(), Qt::LeftButton);
    }
    QTest::mouseClick(shown.errorReportView().errorButton().qtButton(), Qt::LeftButton);
    QTest::mouseClick(shown.errorReportView().errorImageButton().qtButton(), Qt::LeftButton);
    EXPECT_EQ(events, (std::vector<Event>{Event::toggle(DocumentViewID::files), Event::reset(),
                                          Event::toggle(DocumentViewID::xib), Event::showErrors(), Event::showErrors()}));

    // "|-6-[*]-(>=8)-[*]-10-|" over the pane buttons and the status stack, both the bar's height.
    const CGRect bounds = shown.bounds();
    const CGRect left = panes.frame();
    const CGRect right = shown.statusStackView().frame();
    EXPECT_EQ(left.minX(), 6);
    EXPECT_EQ(right.maxX(), bounds.maxX() - 10);
    EXPECT_GE(right.minX() - left.maxX(), 8);
    for (const CGRect& frame : {left, right}) {
        EXPECT_EQ(frame.minY(), 0);
        EXPECT_EQ(frame.size.height, bounds.size.height);
    }
    EXPECT_EQ(shown.errorReportView().frame().size.height, bounds.size.height);
    EXPECT_EQ(shown.topSeparatorLineView().frame(), CGRect(0, bounds.size.height - 1, bounds.size.width, 1));
    const CGRect lastPane = frameInBar(panes.revealBottomViewButton(), shown);
    EXPECT_LT(frameInBar(panes.revealTopViewButton(), shown).maxX(), frameInBar(panes.resetButton(), shown).minX());
    EXPECT_LT(frameInBar(panes.resetButton(), shown).maxX(), lastPane.minX());
}

}  // namespace
}  // namespace ondrix
