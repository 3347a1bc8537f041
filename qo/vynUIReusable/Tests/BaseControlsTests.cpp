/*
 * Builds controls with `make`, their factories or plain constructors, and checks their defaults,
 * their stored state and the order in which set-up hooks run. Two subclass templates override the
 * hooks to write into a log that belongs to the test, so the log has to outlive the view. The
 * button tests share a shown window with a fixed light appearance and count pixels in grabs, which
 * proves that a colour is drawn and not just stored. The stack and box tests read geometry and
 * need no window.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Box.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0CollectionView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0Label.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0OutlineView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0SearchField.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0TableCellView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0TableView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0TextField.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Scroller.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qo;

namespace {

using Log = std::vector<std::string>;

// Full red passes, but an edge pixel blended half with white, about (255, 128, 128), does not, so
// counts cover the solid parts of the glyphs.
bool isRed(const QColor& color) { return color.red() > 180 && color.green() < 90 && color.blue() < 90; }

// The colour of the attributed title's first character, or null.
NSColor::Ptr titleColorShown(const NSButton& button)
{
    NSAttributedString title = button.attributedTitle();
    // An empty title has no character 0 to read attributes from.
    if (title.length() == 0) return nullptr;
    const Any* color = title.attributesAtIndex(0).find(NSForegroundColorAttributeName);
    // A missing attribute gives null, and so does a value that does not read as a colour.
    return color ? color->as<NSColor::Ptr>().value_or(nullptr) : nullptr;
}

// Two nulls do not count as the same colour, so a missing colour cannot pass a check by accident.
bool sameColor(const NSColor::Ptr& a, const NSColor::Ptr& b) { return a && b && a->isEqual(*b); }

class ShownWindow {
public:
    ShownWindow() : window(CGRect(100, 100, 320, 200), NSWindow::StyleMask::titled)
    {
        // The appearance belongs to the whole application. It is set before the window is shown so
        // that the first drawing already uses it, and the destructor clears it so that later tests
        // don't inherit it.
        NSApplication::shared().setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua));
        window.makeKeyAndOrderFront();
    }
    ~ShownWindow()
    {
        window.close();
        NSApplication::shared().setAppearance(nullptr);
    }
    template <class V>
    V& add(std::unique_ptr<V> view)
    {
        // The reference is taken before `release()` empties the pointer; it stays valid as long as
        // the content view keeps the view.
        V& added = *view;
        window.contentView()->addSubview(view.release());
        return added;
    }

    NSWindow window;
};

// Records its set-up hooks, and the arranged views a stack has when its hooks run.
template <class Base>
class Recording : public Base {
public:
    // `log_` is bound after Base is constructed. The hooks may still use it, since `make` runs
    // them once the whole object exists. Any arguments after the log go on to Base.
    template <class... Args>
    explicit Recording(Log& log, Args&&... args) : Base(std::forward<Args>(args)...), log_(log)
    {
    }

protected:
    // None of these overrides calls Base's form, so whatever a test finds configured on a recorded
    // view cannot come from Base's own hook bodies.
    void setupUI() override
    {
        std::string entry = "setupUI";
        // Only stack views have arranged subviews, so the call must not be compiled for other
        // bases.
        if constexpr (std::derived_from<Base, NSStackView>)
            entry += " with " + std::to_string(this->arrangedSubviews().size()) + " arranged";
        log_.push_back(entry);
    }
    void setupLayout() override { log_.push_back("setupLayout"); }
    void setupHandlers() override { log_.push_back("setupHandlers"); }
    void setupDefaults() override { log_.push_back("setupDefaults"); }

    Log& log_;
};

// Records the one `setup()` that `make` runs.
template <class Base>
class RecordingSetup : public Base {
public:
    explicit RecordingSetup(Log& log) : log_(log) {}

protected:
    void setup() override
    {
        // Base goes first, so an entry in the log also means that its set-up returned.
        Base::setup();
        log_.push_back("setup");
    }

    Log& log_;
};

// The required order. Stack tests copy it and replace entry 0, where the number of arranged views
// is recorded.
const Log hooks = {"setupUI", "setupLayout", "setupHandlers", "setupDefaults"};

}  // namespace

TEST(Button, AStoredTitleColourIsShownAnsweredAndKeptForNewTitles)
{
    ShownWindow shown;
    auto& button = shown.add(Button::makeButton("Delete everything", NSColor::redColor()));
    EXPECT_EQ(button.bezelStyle(), NSBezelStyle::rounded);
    EXPECT_FALSE(button.translatesAutoresizingMaskIntoConstraints());
    // A title colour alone leaves the border on; the form that also takes a background colour
    // turns it off.
    EXPECT_TRUE(button.isBordered());
    EXPECT_TRUE(sameColor(button.titleColor(), NSColor::redColor()));
    EXPECT_TRUE(sameColor(titleColorShown(button), NSColor::redColor()));
    // A floor of 20 pixels shows that glyphs are drawn in red without depending on the font's
    // exact shapes.
    EXPECT_GT(testsupport::countPixels(testsupport::grabToArtifact(button, "button-red-title.png"), isRed), 20);

    button.setTitle("Remove all the files");
    EXPECT_EQ(button.title(), "Remove all the files");
    // The new title has to get the stored colour again as an attribute, since the caller passes
    // plain text.
    EXPECT_TRUE(sameColor(titleColorShown(button), NSColor::redColor()));
    // The new title has another width, so the button is resized to fit it before the grab.
    button.setFrameSize(button.intrinsicContentSize());
    EXPECT_GT(testsupport::countPixels(testsupport::grabToArtifact(button, "button-red-title-renamed.png"), isRed), 20);

    // The modify form starts from the stored colour, and stores what it leaves.
    button.modifyTitleColor([](NSColor::Ptr& color) {
        EXPECT_TRUE(sameColor(color, NSColor::redColor()));
        color = NSColor::systemBlueColor();
    });
    EXPECT_TRUE(sameColor(button.titleColorValue(), NSColor::systemBlueColor()));
    EXPECT_TRUE(sameColor(titleColorShown(button), NSColor::systemBlueColor()));
}

TEST(Button, WithoutAStoredColourATitleKeepsThePlatformsColourAndReadsWhite)
{
    ShownWindow shown;
    auto& button = shown.add(std::make_unique<Button>());
    button.setTitle("Delete everything");
    button.setFrameSize(button.intrinsicContentSize());
    EXPECT_EQ(button.titleColorValue(), nullptr);
    EXPECT_EQ(titleColorShown(button), nullptr);
    // White is only the answer given when no colour is stored. The dark pixels counted below show
    // that it does not reach the drawing.
    EXPECT_TRUE(sameColor(button.titleColor(), NSColor::whiteColor()));
    QImage grab = testsupport::grabToArtifact(button, "button-platform-title.png");
    EXPECT_EQ(testsupport::countPixels(grab, isRed), 0);
    EXPECT_GT(testsupport::countPixels(grab, [](const QColor& color) { return color.lightness() < 100; }), 20);

    // Modifying with none stored starts from white.
    NSColor::Ptr seen;
    // The callback changes nothing, yet the white it was given is stored afterwards: modifying
    // always ends in a store.
    button.modifyTitleColor([&](NSColor::Ptr& color) { seen = color; });
    EXPECT_TRUE(sameColor(seen, NSColor::whiteColor()));
    EXPECT_TRUE(sameColor(button.titleColorValue(), NSColor::whiteColor()));
}

TEST(Button, FactoriesMakeTheClassNamedWithTheirColoursAndClosure)
{
    ShownWindow shown;
    class Subclass : public Button {};
    // The reference has the type Subclass, because `add` keeps the type that the factory returns.
    auto& colored = shown.add(Button::makeButton<Subclass>("Go", NSColor::redColor(), NSColor::greenColor()));
    EXPECT_FALSE(colored.isBordered());
    EXPECT_TRUE(sameColor(colored.titleColor(), NSColor::redColor()));
    EXPECT_TRUE(sameColor(colored.buttonCell()->backgroundColor(), NSColor::greenColor()));

    int clicks = 0;
    auto& button = shown.add(Button::makeButton("Save", [&] { ++clicks; }));
    EXPECT_TRUE(button.isBordered());
    // The factory has already sized the button, so the click, which lands in the widget's middle
    // by default, hits it without a layout pass.
    EXPECT_EQ(button.frame().size, button.intrinsicContentSize());
    QTest::mouseClick(button.qtButton(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(C0Label, TheLabelFactoryMakesTheClassNamed)
{
    class Title : public C0Label {};
    std::unique_ptr<Title> title = C0Label::label<Title>("Recent documents");
    EXPECT_EQ(title->stringValue(), "Recent documents");
    EXPECT_FALSE(title->isEditable());
    EXPECT_FALSE(title->isBezeled());
    EXPECT_EQ(title->frame().size, title->intrinsicContentSize());
}

TEST(BaseControls, MakeRunsTheSetUpOfEachClass)
{
    Log log;
    // Each view is destroyed at the end of its statement, and only its log entry stays. Four
    // entries in total mean one set-up for each class.
    make<RecordingSetup<C0TextField>>(log);
    make<RecordingSetup<C0SearchField>>(log);
    make<RecordingSetup<C0OutlineView>>(log);
    make<RecordingSetup<C0TableView>>(log);
    EXPECT_EQ(log, Log(4, "setup"));

    // The made types differ, so each is wrapped in a function of one common type. The log is
    // cleared between them to compare each class alone.
    for (const auto& makeOne : std::vector<std::function<void(Log&)>>{
             [](Log& log) { make<Recording<C0TableCellView>>(log); },
             [](Log& log) { make<Recording<C0CollectionView>>(log); },
             [](Log& log) { make<Recording<Scroller>>(log); },
         }) {
        log.clear();
        makeOne(log);
        EXPECT_EQ(log, hooks);
    }
}

TEST(C0StackView, AColumnLinesUpOnLeadingEdgesAndARowKeepsThePlatformsAlignment)
{
    auto column = make<C0StackView>(NSUserInterfaceLayoutOrientation::vertical);
    EXPECT_EQ(column->frame(), CGRect(0, 0, 100, 100));
    EXPECT_EQ(column->orientation(), NSUserInterfaceLayoutOrientation::vertical);
    EXPECT_EQ(column->spacing(), 0);
    EXPECT_EQ(long(column->alignment()), 5);
    EXPECT_EQ(column->distribution(), NSStackViewDistribution::fill);

    auto* first = new NSView;
    auto* second = new NSView;
    auto row = make<C0StackView>(std::vector<NSView*>{first, second});
    EXPECT_EQ(row->orientation(), NSUserInterfaceLayoutOrientation::horizontal);
    // Compared with a fresh platform stack and not a fixed value, so the check follows the
    // platform's default.
    EXPECT_EQ(row->alignment(), NSStackView().alignment());
    EXPECT_EQ(row->spacing(), 0);
    EXPECT_EQ(row->distribution(), NSStackViewDistribution::fill);
    EXPECT_EQ(row->arrangedSubviews(), (std::vector<NSView*>{first, second}));

    auto plain = make<C0StackView>();
    EXPECT_EQ(plain->orientation(), NSUserInterfaceLayoutOrientation::horizontal);
    EXPECT_EQ(plain->frame(), CGRect(0, 0, 100, 100));
}

TEST(C0StackView, TheSetUpHooksSeeTheArrangedViewsInPlace)
{
    Log log;
    // The log goes to Recording and the views to the stack's constructor, so all three must be
    // arranged before `make` starts the hooks.
    make<Recording<C0StackView>>(log, std::vector<NSView*>{new NSView, new NSView, new NSView});
    Log expected = hooks;
    expected[0] = "setupUI with 3 arranged";
    EXPECT_EQ(log, expected);

    log.clear();
    auto stack = make<Recording<StackView>>(log, NSUserInterfaceLayoutOrientation::vertical);
    // A stack made from an orientation has no views yet, so only the count in entry 0 changes.
    expected[0] = "setupUI with 0 arranged";
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(stack->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(long(stack->alignment()), 5);
}

TEST(Box, TheCustomContentViewIsMadeOnceAndFillsTheContentAreaAsTheBoxResizes)
{
    Log log;
    auto box = make<Recording<Box>>(log, CGRect(0, 0, 200, 120));
    EXPECT_EQ(log, hooks);
    EXPECT_FALSE(box->translatesAutoresizingMaskIntoConstraints());

    View& content = box->customContentView();
    // The same address both times: the view is made once and then returned again.
    EXPECT_EQ(&box->customContentView(), &content);
    EXPECT_EQ(&box->content().view(), &content);
    EXPECT_EQ(content.superview(), box->contentView());
    // The box itself is placed by constraints, but its content view is sized by frame.
    EXPECT_TRUE(content.translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(box->contentViewMargins(), CGSize());

    // Two steps have to hold after each layout: the platform's content view fills the content
    // rectangle, and the custom view fills that content view.
    auto fills = [&] {
        box->layoutSubtreeIfNeeded();
        EXPECT_EQ(box->contentView()->frame(), box->contentRect());
        EXPECT_EQ(content.frame(), box->contentView()->bounds());
    };
    fills();
    box->setFrameSize({300, 200});
    fills();
    // Both limits lie above the old size of 200 by 120, so the view must have grown; the exact
    // size depends on the box's border and title.
    EXPECT_GT(content.frame().size.width, 250);
    EXPECT_GT(content.frame().size.height, 150);
}
