/*
 * Drives NSButton, and NSPopUpButton in one test, with Qt mouse events and grabbed images. A test
 * adds buttons to a ShownWindow, acts on them or on the Qt button inside, and then reads the
 * state, the counted actions or the pixels of a grab. Colour checks look for a known colour, while
 * the appearance tests compare lightness or contrast, so they don't depend on a style's exact
 * shades. Appearance is set on the window, and the buttons are expected to follow it without being
 * rebuilt.
 */
#include "ControlTesting.h"

#include "AppKit/NSAppearance.h"
#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSColor.h"
#include "AppKit/NSImage.h"
#include "AppKitQt/NSButton.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSGestureRecognizer.h"
#include "AppKitQt/NSPopUpButton.h"
#include "AppKitGui/QtConversions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QCheckBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace controltesting;

TEST(NSButton, ACheckBoxMovesOnOneStateAndSendsOneActionPerClick)
{
    // The states are those after successive clicks, starting from off. With mixed allowed the
    // cycle is 0, -1, 1, 0, -1; without it the box alternates between 0 and 1. Four clicks in the
    // second case therefore come round to mixed again.
    struct Case {
        bool allowsMixed;
        std::vector<NSControlStateValue> states;
    } cases[] = {
        {false, {1, 0, 1}},
        {true, {-1, 1, 0, -1}},
    };
    for (const Case& c : cases) {
        ShownWindow shown;
        std::vector<NSControlStateValue> seen;
        // The receiver reads the state while the action is being sent, so the state must already
        // have moved on by then. Comparing the whole vector also catches a missing or doubled
        // action.
        Receiver receiver([&](NSControl& sender) { seen.push_back(static_cast<NSButton&>(sender).state()); });
        NSButton* box = shown.add(NSButton::checkboxWithTitle("Send crash reports", &receiver, "act:"));
        box->setAllowsMixedState(c.allowsMixed);
        EXPECT_EQ(box->state(), 0);
        for (std::size_t i = 0; i < c.states.size(); ++i) QTest::mouseClick(box->qtButton(), Qt::LeftButton);
        EXPECT_EQ(seen, c.states) << "mixed allowed: " << c.allowsMixed;
        EXPECT_EQ(box->state(), c.states.back());
    }
}

TEST(NSButton, StateSetInCodeShowsWithoutAnAction)
{
    ShownWindow shown;
    int actions = 0;
    Receiver receiver([&](NSControl&) { ++actions; });
    NSButton* box = shown.add(NSButton::checkboxWithTitle("Track", &receiver, "act:"));
    box->setAllowsMixedState(true);
    box->setState(NSControlStateValueMixed);
    EXPECT_EQ(static_cast<QCheckBox*>(box->qtButton())->checkState(), Qt::PartiallyChecked);
    // Without mixed states a mixed state is on, and clearing a mixed check box turns it off.
    box->setState(NSControlStateValueOff);
    EXPECT_EQ(box->state(), NSControlStateValueOff);
    box->setAllowsMixedState(false);
    box->setState(NSControlStateValueMixed);
    EXPECT_EQ(box->state(), NSControlStateValueOn);
    // Three setState calls and two changes of setAllowsMixedState come before this, and none of
    // them may send the action.
    EXPECT_EQ(actions, 0);
}

TEST(NSButton, APushButtonClickedOnItsQtButtonSendsItsActionAndItsRecognizersHearIt)
{
    ShownWindow shown;
    int actions = 0;
    Receiver receiver([&](NSControl&) { ++actions; });
    NSButton* button = shown.add(NSButton::buttonWithTitle("Save", &receiver, "act:"));
    EXPECT_TRUE(qobject_cast<QPushButton*>(button->qtButton()));
    EXPECT_EQ(button->frame().size, button->intrinsicContentSize());
    EXPECT_EQ(button->intrinsicContentSize().height, button->qtButton()->sizeHint().height());

    int recognized = 0;
    ActionTarget clicks;
    clicks.implementAction("clicked:", [&](NSObject*) { ++recognized; });
    auto recognizer = std::make_shared<NSClickGestureRecognizer>(&clicks, "clicked:");
    button->addGestureRecognizer(recognizer);
    // One click has to serve both paths: the button's action and the recognizer. A recognizer that
    // swallowed the event would leave actions at 0.
    QTest::mouseClick(button->qtButton(), Qt::LeftButton);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(recognized, 1);

    button->setEnabled(false);
    QTest::mouseClick(button->qtButton(), Qt::LeftButton);
    EXPECT_EQ(actions, 1);
}

TEST(NSButton, ARedAttributedTitleAndATintedTemplateImageShowTheirColours)
{
    ShownWindow shown;
    // The handler paints black, which should not appear as such: a template image supplies the
    // shape and the button supplies the colour.
    auto image = NSImage::imageWithSize({14, 14}, false, [](CGRect rect) {
        CGContext& context = NSGraphicsContext::currentContext()->cgContext();
        context.setFillColor(CGColor::sRGB(0, 0, 0, 1));
        context.fillRect(rect);
        return true;
    });
    image->setTemplate(true);
    NSButton* button = shown.add(NSButton::buttonWithTitle("Save", nullptr, std::nullopt));
    button->setImage(image);
    button->setContentTintColor(NSColor::colorWithRed(0x4E / 255.0, 0x7E / 255.0, 0xD0 / 255.0, 1));
    button->setAttributedTitle(NSAttributedString(
        NSString("Save"), {{NSForegroundColorAttributeName, NSColor::colorWithRed(1, 0, 0, 1)},
                           {NSFontAttributeName, NSFont::systemFontOfSize(18, NSFontWeightSemibold)}}));
    // The 18-point title needs its own room, so the size is taken again before the grab.
    button->setFrameSize(button->intrinsicContentSize());
    EXPECT_EQ(button->title(), "Save");

    QImage grab = grabbed(*button, "button-red-title-tinted-image");
    EXPECT_TRUE(showsColor(grab, QColor(0x4E, 0x7E, 0xD0)));
    EXPECT_TRUE(showsColor(grab, QColor(255, 0, 0), 40));

    // Without a tint a template image takes the label colour, not the tint.
    button->setContentTintColor(nullptr);
    EXPECT_FALSE(showsColor(grabbed(*button, "button-untinted-image"), QColor(0x4E, 0x7E, 0xD0)));
}

TEST(NSButton, ACheckBoxTitleOfSeveralRunsShowsEachRunAndTogglesOnAClickOnItsText)
{
    ShownWindow shown;
    NSButton* box = shown.add(NSButton::checkboxWithTitle("", nullptr, std::nullopt));
    // Three runs: plain, red bold and plain. The middle one holds characters that look like
    // markup, to show that they are kept as text.
    NSMutableAttributedString title(NSString("Attach "), {});
    title.appendAttributedString(NSAttributedString(
        NSString("<b>a*b*</b>.xib"), {{NSForegroundColorAttributeName, NSColor::colorWithRed(1, 0, 0, 1)},
                                      {NSFontAttributeName, NSFont::boldSystemFontOfSize(13)}}));
    title.appendAttributedString(NSAttributedString(NSString(" file."), {}));
    box->setAttributedTitle(title);
    box->setFrameSize(box->intrinsicContentSize());
    EXPECT_EQ(box->title(), "Attach <b>a*b*</b>.xib file.");

    auto* check = box->findChild<QCheckBox*>();
    ASSERT_NE(check, nullptr);
    QFontMetrics metrics(check->font());
    // Read as markup, the tags would take no width and the title would come out narrower than the
    // plain string measured here.
    EXPECT_GT(box->intrinsicContentSize().width, metrics.horizontalAdvance("Attach <b>a*b*</b>.xib file."))
        << "the markup is shown as text, not read";
    QImage grab = grabbed(*box, "checkbox-several-runs");
    EXPECT_TRUE(showsColor(grab, QColor(255, 0, 0), 40));

    // Four pixels in from the right edge at mid-height is over the end of the text, well away from
    // the indicator.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(check->width() - 4, check->height() / 2));
    EXPECT_EQ(box->state(), NSControlStateValueOn);
}

TEST(NSButton, TheButtonCellsBackgroundShowsBehindABorderlessButton)
{
    ShownWindow shown;
    NSButton* button = shown.add(NSButton::buttonWithTitle("Go", nullptr, std::nullopt));
    button->setBordered(false);
    button->buttonCell()->setBackgroundColor(NSColor::colorWithRed(0, 0.5, 0, 1));
    button->setFrameSize({60, 24});
    QImage grab = grabbed(*button, "button-cell-background");
    // A pixel near the corner lies clear of the title, and without a border no bezel covers it.
    // 0.5 * 255 is 127.5, which rounds to 128.
    EXPECT_EQ(grab.pixelColor(2, 2), QColor(0, 128, 0));
}

namespace {

class HoverOwner : public NSResponder {
public:
    void mouseEntered(const NSEvent&) override { ++entered; }
    void mouseExited(const NSEvent&) override { ++exited; }
    int entered = 0, exited = 0;
};

// Sends the move straight to the widget and returns once it is handled, so the real cursor plays
// no part. No button is held, which makes it a hover rather than a drag.
void moveOver(QWidget* widget, QPointF position)
{
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

TEST(NSButton, TrackingAreasHearTheMouseMovingOverTheQtButton)
{
    ShownWindow shown;
    NSButton* button = shown.add(NSButton::buttonWithTitle("Hover", nullptr, std::nullopt));
    button->setFrameSize({80, 30});
    HoverOwner owner;
    // The right half of the button; controls are flipped.
    button->addTrackingArea(std::make_shared<NSTrackingArea>(
        CGRect(40, 0, 40, 30), NSTrackingArea::Options::mouseEnteredAndExited | NSTrackingArea::Options::activeAlways, &owner));
    // The area spans x 40 to 80. The pointer goes from 10, outside, to 60, inside, and back out to
    // 20, so one entry and then one exit are expected.
    moveOver(button->qtButton(), {10, 10});
    EXPECT_EQ(owner.entered, 0);
    moveOver(button->qtButton(), {60, 10});
    EXPECT_EQ(owner.entered, 1);
    moveOver(button->qtButton(), {20, 10});
    EXPECT_EQ(owner.exited, 1);
}

TEST(NSButton, AToggleButtonShowsItsAlternateImageWhileOn)
{
    ShownWindow shown;
    auto filled = [](CGFloat red, CGFloat green) {
        // The image can call the handler after filled has returned, so red and green are captured
        // by value.
        return NSImage::imageWithSize({12, 12}, false, [=](CGRect rect) {
            CGContext& context = NSGraphicsContext::currentContext()->cgContext();
            context.setFillColor(CGColor::sRGB(red, green, 0, 1));
            context.fillRect(rect);
            return true;
        });
    };
    NSButton* button = shown.add(NSButton::buttonWithImage(filled(1, 0), nullptr, std::nullopt));
    button->setButtonType(NSButtonType::pushOnPushOff);
    button->setAlternateImage(filled(0, 1));
    EXPECT_TRUE(showsColor(grabbed(*button, "toggle-off"), QColor(255, 0, 0)));
    QTest::mouseClick(button->qtButton(), Qt::LeftButton);
    EXPECT_EQ(button->state(), NSControlStateValueOn);
    QImage on = grabbed(*button, "toggle-on");
    EXPECT_TRUE(showsColor(on, QColor(0, 255, 0)));
    EXPECT_FALSE(showsColor(on, QColor(255, 0, 0)));
}

TEST(NSButton, ATemplateImageTakesTheLabelColourOfTheNewAppearance)
{
    ShownWindow shown;
    auto image = NSImage::imageWithSize({12, 12}, false, [](CGRect rect) {
        CGContext& context = NSGraphicsContext::currentContext()->cgContext();
        context.setFillColor(CGColor::sRGB(0, 0, 0, 1));
        context.fillRect(rect);
        return true;
    });
    image->setTemplate(true);
    NSButton* button = shown.add(NSButton::buttonWithImage(image, nullptr, std::nullopt));
    // Without a border the centre pixel sampled below should show the image and no bezel, so its
    // lightness is the image's.
    button->setBordered(false);
    shown.window.setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua));
    QColor light = grabbed(*button, "template-aqua").pixelColor(button->width() / 2, button->height() / 2);
    shown.window.setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    QColor dark = grabbed(*button, "template-dark-aqua").pixelColor(button->width() / 2, button->height() / 2);
    EXPECT_LT(light.lightness(), 100);
    EXPECT_GT(dark.lightness(), 150);
}

namespace {

// Of a button's grab, the face: the most frequent lightness inside the border; the title: the lightness of the
// pixels farthest from it.
std::pair<int, int> faceAndTitle(const QImage& image)
{
    // One bin per lightness from 0 to 255. The middle half of the height and the middle three
    // quarters of the width are sampled, which leaves the border out.
    std::vector<int> counts(256);
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
        for (int x = image.width() / 8; x < image.width() * 7 / 8; ++x) ++counts[image.pixelColor(x, y).lightness()];
    const int face = int(std::max_element(counts.begin(), counts.end()) - counts.begin());
    int farthest = face;
    // Starting from the face means an image of one lightness gives the face twice, which the gap
    // of 100 in expectFaceAndTitleIn rejects. With a face of 240 and pixels down to 30, the
    // distance of 210 wins and 30 is returned. On a tie the lower lightness stays, since the
    // comparison is strict.
    for (int l = 0; l < 256; ++l)
        if (counts[l] > 0 && std::abs(l - face) > std::abs(farthest - face)) farthest = l;
    return {face, farthest};
}

// Dark with a light title under a dark appearance, light with a dark title under a light one.
void expectFaceAndTitleIn(const QImage& image, bool dark)
{
    const auto [face, title] = faceAndTitle(image);
    if (dark) {
        EXPECT_LT(face, 140);
        EXPECT_GT(title, face + 100);
    } else {
        EXPECT_GT(face, 180);
        EXPECT_LT(title, face - 100);
    }
}

}  // namespace

// A bordered push button's face, grabbed in each appearance: dark with a light title under a dark appearance.
TEST(NSButton, APushButtonDrawsItsFaceAndTitleInItsAppearance)
{
    ShownWindow shown;
    NSButton* button = shown.add(NSButton::buttonWithTitle("Submit", nullptr, std::nullopt));
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        shown.window.setAppearance(NSAppearance::appearanceNamed(dark ? NSAppearanceNameDarkAqua : NSAppearanceNameAqua));
        expectFaceAndTitleIn(grabbed(*button, dark ? "push-dark-aqua" : "push-aqua"), dark);
    }
}

// A pop-up button made under a dark appearance, and one that sees the appearance change, draw as a push button.
TEST(NSButton, APopUpButtonDrawsItsFaceAndTitleInItsAppearance)
{
    ShownWindow shown;
    shown.window.setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    // This one is built while the window is dark and the next one after it has turned light, so a
    // palette fixed at construction would fail for both in one of the passes.
    auto* madeDark = shown.add(new NSPopUpButton(CGRect(0, 0, 120, 24), false), {10, 10});
    madeDark->addItemsWithTitles({"System", "Light", "Dark"});
    shown.window.setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua));
    auto* changed = shown.add(new NSPopUpButton(CGRect(0, 0, 120, 24), false), {10, 60});
    changed->addItemsWithTitles({"System", "Light", "Dark"});
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        shown.window.setAppearance(NSAppearance::appearanceNamed(dark ? NSAppearanceNameDarkAqua : NSAppearanceNameAqua));
        for (NSPopUpButton* button : {madeDark, changed})
            expectFaceAndTitleIn(grabbed(*button, dark ? "popup-dark-aqua" : "popup-aqua"), dark);
    }
}

// Check boxes and radio buttons, off and on, made under a dark appearance or seeing it come and go, grabbed on the
// window: under a dark appearance the box's edge stands out from the window, its mark from the box, and the title
// reads as text; under a light one they keep Qt's own palette.
TEST(NSButton, ACheckBoxOrRadioButtonShowsItsBoxMarkAndTitleInItsAppearance)
{
    ShownWindow shown;
    const auto dark = NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua);
    const auto light = NSAppearance::appearanceNamed(NSAppearanceNameAqua);
    struct Case {
        const char* name;
        NSButtonType type;
        NSControlStateValue state;
        bool madeDark;
    };
    const Case cases[] = {
        {"check-off", NSButtonType::switchButton, NSControlStateValueOff, true},
        {"check-on", NSButtonType::switchButton, NSControlStateValueOn, true},
        {"radio-off", NSButtonType::radio, NSControlStateValueOff, true},
        {"radio-on", NSButtonType::radio, NSControlStateValueOn, true},
        {"check-off-changed", NSButtonType::switchButton, NSControlStateValueOff, false},
        {"check-on-changed", NSButtonType::switchButton, NSControlStateValueOn, false},
        {"radio-off-changed", NSButtonType::radio, NSControlStateValueOff, false},
        {"radio-on-changed", NSButtonType::radio, NSControlStateValueOn, false},
    };
    shown.window.setFrame(CGRect(100, 100, 320, 220), false);
    auto* background = shown.add(new WindowBackground(CGRect(0, 0, 320, 220)), {0, 0});
    std::vector<NSButton*> buttons;
    for (const Case& c : cases) {
        // The appearance is in place before the button is made. The cases made light come last, so
        // the window is light when this loop ends.
        shown.window.setAppearance(c.madeDark ? dark : light);
        // The number of buttons so far picks the row: the eighth starts at 10 + 22 * 7 = 164 and
        // ends at 184, inside the height of 220.
        auto* button = new NSButton(CGRect(10, 10 + 22.0 * double(buttons.size()), 150, 20));
        background->addSubview(button);
        button->setButtonType(c.type);
        button->setTitle("Send crash reports");
        button->setState(c.state);
        buttons.push_back(button);
    }
    // Dark appears twice, so the last pass shows that a button returns to its dark look after the
    // light one.
    for (bool isDark : {true, false, true}) {
        shown.window.setAppearance(isDark ? dark : light);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(std::string(c.name) + (isDark ? " dark" : " light"));
            QAbstractButton* qt = buttons[i]->qtButton();
            if (!isDark) {
                // Comparing with the application's palette for this widget catches dark colours
                // left behind by the pass before.
                EXPECT_EQ(qt->palette(), QApplication::palette(qt));
                continue;
            }
            // On the background, rather than the button alone.
            const QImage image = grabbed(*background, std::string("indicator-") + c.name + "-dark-aqua")
                                     .copy(QRect(buttons[i]->mapTo(background, QPoint(0, 0)), buttons[i]->size()));
            QColor window;
            // A system colour resolves against the current drawing appearance, so it has to be
            // converted to a fixed colour inside the block.
            dark->performAsCurrentDrawingAppearance([&] { window = toQColor(*NSColor::windowBackgroundColor()->cgColor()); });
            const int side = qt->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, qt);
            // The indicator is taken to sit at the left edge, centred in height. For a side of 14
            // in a 20-high image the box starts at y 3 and spans 15 by 15 pixels, the extra one
            // taking in the edge.
            const QRect box(0, (image.height() - side) / 2, side + 1, side + 1);
            EXPECT_GE(testsupport::highestContrast(image, box, window), 3.0);
            if (c.state == NSControlStateValueOn) {
                // Cutting 3 pixels off each side leaves the indicator's own edge out, so the
                // contrast must come from the mark against the fill around it.
                const QRect inside = box.adjusted(3, 3, -3, -3);
                EXPECT_GE(testsupport::highestContrast(image, inside, testsupport::mostFrequentColor(image, inside)), 3.0);
            }
            // The title is searched for from 4 pixels past the indicator's width, so that a mark
            // or an edge can't pass for text.
            EXPECT_GE(testsupport::highestContrast(image, QRect(side + 4, 0, image.width(), image.height()), window), 4.5);
        }
    }
    shown.window.setAppearance(nullptr);
}
