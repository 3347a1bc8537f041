/*
 * Drives the text field and text view wrappers through real Qt widgets and records what their
 * callbacks report. The fixture fixes the application's appearance before the shared window is set
 * up, then hands views to that window at given frames. Synthetic clicks and keys go to the
 * underlying Qt editors, and callbacks append to logs whose exact contents and order are compared,
 * so a doubled or missing notification fails as well as a wrong one. The observer getters show
 * when a handler is really hooked up.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TextField.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TextView.h"

#include "AppKitQt/NSApplication.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "ShownWindowTest.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qo;

namespace {

using Log = std::vector<std::string>;

class TextControls : public ShownWindowTest {
protected:
    void SetUp() override
    {
        // Fixed before the window exists, so a view's first appearance report is light whatever
        // the desktop is set to.
        NSApplication::shared().setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua));
        ShownWindowTest::SetUp();
    }
    void TearDown() override
    {
        // The window is torn down while the light appearance still holds; clearing the override
        // afterwards is itself an appearance change.
        ShownWindowTest::TearDown();
        NSApplication::shared().setAppearance(nullptr);
    }

    // Placed by its frame.
    template <class V>
    V& add(std::unique_ptr<V> view, const CGRect& frame)
    {
        // The controls start with this off for Auto Layout, as IsMadeForAutoLayout checks, so it
        // is turned on to place them by frame.
        view->setTranslatesAutoresizingMaskIntoConstraints(true);
        view->setFrame(frame);
        return ShownWindowTest::add(std::move(view));
    }

    // Kept for the tear-down, whose appearance change the window's views still hear.
    Log log;
};

// Tells its appearance callback and its `setupAppearance`, from the set-up on.
class RecordingTextView : public TextView {
public:
    explicit RecordingTextView(Log& log) : TextView(CGRect(0, 0, 200, 100)), log_(log)
    {
        // Set in the constructor, early enough for the handler to hear the first appearance
        // report.
        onAppearanceDidChanged.setCallback(
            [this](const SystemAppearance& appearance) { log_.push_back("handler " + std::string(appearance.description())); });
    }

protected:
    void setupUI() override { log_.push_back("setupUI"); }
    void setupDefaults() override { log_.push_back("setupDefaults"); }
    // The override does not call TextView's version, so a "handler" entry in the log cannot come
    // from there.
    void setupAppearance(SystemAppearance appearance) override
    {
        log_.push_back("setupAppearance " + std::string(appearance.description()));
    }

private:
    // Refers to the fixture's log, which must outlive the view. A base constructor could not reach
    // these overrides, so the recorded set-up runs after construction.
    Log& log_;
};

}  // namespace

TEST_F(TextControls, ATextFieldTellsItsWholeTextOncePerChange)
{
    auto& field = add(make<TextField>(), CGRect(10, 10, 200, 24));
    EXPECT_TRUE(field.isEditable());
    Log texts;
    field.onTextDidChange.setCallback([&](const std::string& text) { texts.push_back(text); });
    // The click gives the line edit focus before the keys arrive.
    QTest::mouseClick(field.qtLineEdit(), Qt::LeftButton);
    QTest::keyClicks(field.qtLineEdit(), "ab");
    EXPECT_EQ(texts, (Log{"a", "ab"}));

    // The action closure gets the target while it lives.
    auto owner = std::make_shared<std::string>("owner");
    Log actions;
    field.setHandler(owner, [&](std::string& target) { actions.push_back(target); });
    QTest::keyClick(field.qtLineEdit(), Qt::Key_Return);
    EXPECT_EQ(actions, Log{"owner"});
}

TEST(TextField, IsMadeForAutoLayout)
{
    auto field = make<TextField>();
    EXPECT_FALSE(field->translatesAutoresizingMaskIntoConstraints());
    auto view = make<TextView>(CGRect(0, 0, 100, 50));
    EXPECT_FALSE(view->translatesAutoresizingMaskIntoConstraints());
}

TEST(TextView, ObservesBoundsOnlyWhileABoundsHandlerIsSet)
{
    // Read from a plain text view, so the test compares with the platform's value instead of
    // assuming one.
    const bool platformDefault = NSTextView().postsBoundsChangedNotifications();
    auto view = make<TextView>(CGRect(0, 0, 200, 100));
    EXPECT_EQ(view->textDidChangeObserver(), nullptr);
    EXPECT_EQ(view->boundsChangeObserver(), nullptr);
    EXPECT_EQ(view->postsBoundsChangedNotifications(), platformDefault);
    // Set by hand, the switch stays while no handler is assigned.
    view->setPostsBoundsChangedNotifications(false);
    // A text handler must leave the bounds switch alone; otherwise the hand-set false would turn
    // true here.
    view->onTextDidChange.setCallback([](const std::string&) {});
    EXPECT_FALSE(view->postsBoundsChangedNotifications());

    std::vector<CGRect> bounds;
    // Assigning the bounds handler turns posting on and installs the observer, overriding the
    // false set above.
    view->onBoundsDidChange.setCallback([&](const CGRect& rect) { bounds.push_back(rect); });
    EXPECT_TRUE(view->postsBoundsChangedNotifications());
    ASSERT_NE(view->boundsChangeObserver(), nullptr);
    // Moving the origin from 0 to 30 must produce one report, carrying the bounds after the move.
    view->setBoundsOrigin({0, 30});
    EXPECT_EQ(view->bounds().origin, CGPoint(0, 30));
    EXPECT_EQ(bounds, std::vector<CGRect>{view->bounds()});

    view->onBoundsDidChange.reset();
    EXPECT_FALSE(view->postsBoundsChangedNotifications());
    EXPECT_EQ(view->boundsChangeObserver(), nullptr);
    // The bounds move again with no handler, so the count stays at the one earlier report.
    view->setBoundsOrigin({0, 10});
    EXPECT_EQ(bounds.size(), 1u);
}

TEST_F(TextControls, ATextViewTellsEachEditOnceToTheLatestTextHandler)
{
    auto& view = add(make<TextView>(CGRect(0, 0, 200, 100)), CGRect(10, 10, 200, 100));
    Log first, second;
    view.onTextDidChange.setCallback([&](const std::string& text) { first.push_back(text); });
    const NotificationObserver* firstObserver = view.textDidChangeObserver();
    ASSERT_NE(firstObserver, nullptr);
    // Replaces the first handler instead of adding to it: after typing, the first log is empty and
    // the second holds "h" and "hi" once each.
    view.onTextDidChange.setCallback([&](const std::string& text) { second.push_back(text); });
    ASSERT_NE(view.textDidChangeObserver(), nullptr);

    QTextEdit& editor = *view.qtTextEdit();
    editor.setFocus();
    QTest::keyClicks(&editor, "hi");
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (Log{"h", "hi"}));

    view.onTextDidChange.reset();
    EXPECT_EQ(view.textDidChangeObserver(), nullptr);
    // The editor still takes the key, giving "hi!", while the second log stays at two entries
    // because its observer is gone.
    QTest::keyClicks(&editor, "!");
    EXPECT_EQ(view.string().utf8(), "hi!");
    EXPECT_EQ(second.size(), 2u);
}

TEST_F(TextControls, ATextViewTellsItsAppearanceAtSetUpAndAtEveryChange)
{
    auto& view = add(make<RecordingTextView>(log), CGRect(10, 10, 200, 100));
    EXPECT_EQ(log, (Log{"setupUI", "setupDefaults", "handler light", "setupAppearance light"}));

    // Drops the set-up entries, so the next comparison also proves that setupUI and setupDefaults
    // are not run again.
    log.clear();
    NSApplication::shared().setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    // Checked without running the event loop, so both reports must arrive before setAppearance
    // returns, the handler first.
    EXPECT_EQ(log, (Log{"handler dark", "setupAppearance dark"}));
    EXPECT_EQ(systemAppearance(view), SystemAppearance::dark);
}
