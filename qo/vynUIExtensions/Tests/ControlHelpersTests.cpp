/*
 * Exercises free helper functions for menus, buttons, text controls, click gestures and grids by
 * applying them to real controls and reading the state back through the controls' own getters. Two
 * empty subclasses serve as template arguments, so that the typed results show a factory keeps the
 * class it was asked for. Two-column menu items are looked at twice, as attributed strings on the
 * item and as action texts in a live Qt menu. The grid case runs a layout pass before it compares
 * frames.
 */
#include "vynUIExtensions/AppKit/Controls/NSButton+Make.h"
#include "vynUIExtensions/AppKit/Controls/NSClickGestureRecognizer+Buttons.h"
#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"
#include "vynUIExtensions/AppKit/Containers/NSSplitView+Helpers.h"
#include "vynUIExtensions/AppKit/Menus/NSMenu+Helpers.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSColor.h"
#include "AppKit/NSParagraphStyle.h"
#include "AppKit/NSTextStorage.h"
#include "TestSupportGui/Grabs.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace qo;

namespace {

std::shared_ptr<NSParagraphStyle> paragraphStyle(const NSAttributedString& text, NSInteger index)
{
    // The lookup gives null when the attribute is absent, and the typed read of the Any gives an
    // empty optional when it holds another type. Both end as a null style, so one ASSERT_TRUE in
    // the caller covers either failure.
    const Any* value = text.attributesAtIndex(index).find(NSParagraphStyleAttributeName);
    if (!value) return nullptr;
    return value->as<std::shared_ptr<NSParagraphStyle>>().value_or(nullptr);
}

// Adds nothing to its base. Being a distinct type is the point: a result assigned to a pointer to
// this class compiles only if the helpers pass the item on under its own type.
class ShortcutItem : public NSMenuItem {};
class PillButton : public NSButton {};

// Gives the grid test fixed natural sizes to lay out, so column widths come from the test and not
// from fonts or a control's style.
class SizedView : public NSView {
public:
    explicit SizedView(CGSize size) : size_(size) {}
    bool isFlipped() const override { return true; }
    CGSize intrinsicContentSize() const override { return size_; }

private:
    CGSize size_;
};

}  // namespace

TEST(MenuHelpers, TwoColumnTitlesJoinTitleAndDetailAtOneLeftTabStop)
{
    // Tabs inside either part are dropped, because the one tab left separates the columns:
    // "\tOpen\t" and "\t⇧\t⌘O" become "Open\t⇧⌘O". An empty detail still leaves the separator, so
    // "Name" becomes "Name\t".
    struct Case {
        std::string title, detail, shown;
    } cases[] = {
        {"Na\tme", "⌘K", "Name\t⌘K"},
        {"Name", "", "Name\t"},
        {"\tOpen\t", "\t⇧\t⌘O", "Open\t⇧⌘O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto item = makeMenuItem<ShortcutItem>(c.title, c.detail, 120);
        // Stops here if no attributed title was set, since the next line dereferences it.
        ASSERT_TRUE(item->attributedTitle());
        const NSAttributedString& title = *item->attributedTitle();
        EXPECT_EQ(title.string().utf8(), c.shown);
        // The text lives in the attributed title alone; the plain title stays empty.
        EXPECT_EQ(item->title(), "");
        // The paragraph style is the only attribute, over the whole text.
        EXPECT_EQ(title.attributesAtIndex(0).size(), 1u);
        // The index of the last character cannot underflow, as the separator tab is present even
        // with an empty detail.
        EXPECT_EQ(title.attributesAtIndex(title.length() - 1).size(), 1u);
        auto style = paragraphStyle(title, 0);
        ASSERT_TRUE(style);
        EXPECT_EQ(style->alignment(), NSTextAlignment::left);
        // Comparing the whole vector also rules out leftover default stops: there is exactly one,
        // at the 120 passed to makeMenuItem.
        EXPECT_EQ(style->tabStops(), (std::vector<NSTextTab>{NSTextTab(NSTextAlignment::left, 120)}));
    }
}

TEST(MenuHelpers, AQtMenuShowsTheTwoColumnsOfEachItem)
{
    auto menu = std::make_shared<NSMenu>("Go");
    // Items without actions would show disabled.
    menu->setAutoenablesItems(false);
    add(*menu, makeMenuItem("Na\tme", "⌘K", 120), makeMenuItem("Recent Files", "⌘⇧R", 120),
        makeMenuItem("Settings", "", 120));
    QMenu* shown = menu->qtMenu();
    // popup() returns at once, unlike exec(), so the test can go on to inspect and grab the open
    // menu.
    shown->popup(QPoint(0, 0));
    ASSERT_TRUE(shown->isVisible());
    ASSERT_EQ(shown->actions().size(), 3);
    // QMenu draws what follows a tab in an action's text in its shortcut column, which is why the
    // separator has to survive the step from item to action.
    EXPECT_EQ(shown->actions()[0]->text(), QString::fromUtf8("Name\t⌘K"));
    EXPECT_EQ(shown->actions()[2]->text(), "Settings\t");
    testsupport::grabToArtifact(*shown, "menu-two-columns.png");
    shown->hide();
}

TEST(MenuHelpers, FactoriesAndChainsSetWhatTheyNameOnItemsOfTheClass)
{
    auto submenu = std::make_shared<NSMenu>("More");
    // The calls run from the inside out: make the item, tag it, give it a key, then a mask. Each
    // takes the item from the one before and hands it on, so a step that returned the base class
    // would break this assignment.
    std::shared_ptr<ShortcutItem> item = withModifierMask(
        withKeyEquivalent(tagged(makeMenuItem<ShortcutItem>("Open", submenu), 7), "o"), NSEvent::ModifierFlags::option);
    EXPECT_EQ(item->title(), "Open");
    EXPECT_EQ(item->submenu(), submenu);
    EXPECT_EQ(item->tag(), 7);
    EXPECT_EQ(item->keyEquivalent(), "o");
    EXPECT_EQ(item->keyEquivalentModifierMask(), NSEvent::ModifierFlags::option);

    NSMenu menu;
    auto plain = addItem(menu, "Copy", Selector("copy:"), "c");
    auto masked = addItem(menu, "Paste", Selector("paste:"), "v", NSEvent::ModifierFlags::shift);
    // Shared pointers compare by address, so this checks that addItem answers the very items it
    // put in the menu, and that they are appended in call order.
    EXPECT_EQ(menu.items(), (std::vector<std::shared_ptr<NSMenuItem>>{plain, masked}));
    EXPECT_EQ(plain->action(), Selector("copy:"));
    EXPECT_EQ(plain->target(), nullptr);
    // Without a mask the item keeps its own, Command.
    EXPECT_EQ(plain->keyEquivalentModifierMask(), NSEvent::ModifierFlags::command);
    EXPECT_EQ(masked->keyEquivalentModifierMask(), NSEvent::ModifierFlags::shift);

    // Text is measured in the menu's own font. The test compares a size before and after the
    // change to 28 points instead of expecting exact numbers, which would depend on the installed
    // fonts.
    CGSize size = textSize(menu, "Paste");
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
    menu.setFont(NSFont::systemFontOfSize(28));
    EXPECT_GT(textSize(menu, "Paste").width, size.width);
}

TEST(ButtonHelpers, FactoriesMakeTheClassWithTheBorderAsked)
{
    // The factories return a raw pointer that the caller owns, hence the unique_ptr. Its element
    // type also checks that the template argument reaches the result.
    std::unique_ptr<PillButton> borderless(makeBorderlessButton<PillButton>("Done"));
    EXPECT_FALSE(borderless->isBordered());
    EXPECT_EQ(borderless->title(), "Done");
    EXPECT_EQ(borderless->target(), nullptr);
    EXPECT_FALSE(borderless->action());

    std::unique_ptr<NSButton> bordered(makeButton("OK", true));
    EXPECT_TRUE(bordered->isBordered());
    std::unique_ptr<NSButton> check(makeCheckbox("Remember"));
    EXPECT_EQ(check->buttonType(), NSButtonType::switchButton);
}

TEST(ButtonHelpers, AddingATitleToAPopUpAnswersTheItemFoundByIt)
{
    NSPopUpButton popUp;
    popUp.addItemsWithTitles({"Alpha", "Beta", "Gamma"});
    // Fetched before the add, to tell the earlier item from the new one. Titles stay unique in the
    // pop-up: adding "Beta" to Alpha, Beta, Gamma takes out the old entry and appends a new one,
    // giving Alpha, Gamma, Beta.
    auto earlier = popUp.itemWithTitle("Beta");
    std::shared_ptr<NSMenuItem> added = addItem(popUp, "Beta");
    ASSERT_TRUE(added);
    EXPECT_EQ(added, popUp.itemWithTitle("Beta"));
    EXPECT_NE(added, earlier);
    EXPECT_EQ(popUp.itemTitles(), (std::vector<std::string>{"Alpha", "Gamma", "Beta"}));
}

TEST(TextHelpers, NoOptionalTextEmptiesTheControl)
{
    NSTextField field;
    setOptionalText(field, "draft");
    EXPECT_EQ(optionalText(field), "draft");
    // No text and empty text end up the same in the control, so this reads back as "". A
    // placeholder differs: once cleared, it reads back as nullopt.
    setOptionalText(field, std::nullopt);
    EXPECT_EQ(text(field), "");

    setPlaceholder(field, "Search");
    EXPECT_EQ(placeholder(field), "Search");
    setPlaceholder(field, std::nullopt);
    EXPECT_EQ(placeholder(field), std::nullopt);
}

TEST(TextHelpers, LabelsAndFieldsSwitchEditingBackgroundAndBezelTogether)
{
    NSTextField field;
    // The label comes first so that makeEditableField has to turn all three settings back on,
    // whatever a new field starts with.
    makeStaticLabel(field);
    EXPECT_FALSE(field.isEditable());
    EXPECT_FALSE(field.drawsBackground());
    EXPECT_FALSE(field.isBezeled());
    makeEditableField(field);
    EXPECT_TRUE(field.isEditable());
    EXPECT_TRUE(field.drawsBackground());
    EXPECT_TRUE(field.isBezeled());

    NSButton button;
    // Base-class pointers let one call switch controls of different kinds.
    std::vector<NSControl*> controls{&field, &button};
    disable(controls);
    EXPECT_FALSE(field.isEnabled());
    EXPECT_FALSE(button.isEnabled());
    enable(controls);
    EXPECT_TRUE(button.isEnabled());
}

TEST(TextHelpers, AnAttributedTextReplacesAllTextAndAttributes)
{
    NSTextView view(CGRect(0, 0, 200, 80));
    // The first text is longer than the second and carries a colour the second lacks. A partial
    // replacement would therefore show up as leftover characters or as a surviving foreground
    // colour.
    NSAttributedString before(NSString("old text, long"), {{NSForegroundColorAttributeName, NSColor::redColor()}});
    setAttributedText(view, before);
    NSAttributedString after(NSString("new"), {{NSUnderlineStyleAttributeName, Any(long(NSUnderlineStyleSingle))}});
    setAttributedText(view, after);
    auto shown = attributedText(view);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->string().utf8(), "new");
    const auto& attributes = shown->attributesAtIndex(0);
    EXPECT_EQ(attributes.find(NSForegroundColorAttributeName), nullptr);
    EXPECT_NE(attributes.find(NSUnderlineStyleAttributeName), nullptr);
}

TEST(ControlOddments, MouseButtonTypesSetTheMaskAndMirrorTheirBits)
{
    NSClickGestureRecognizer recognizer;
    SMouseButtonType buttons{SMouseButtonType::primary, SMouseButtonType::other};
    setMouseButtonType(recognizer, buttons);
    // Primary is the lowest bit of the mask and other the third, so 1 + 4 = 5. Secondary, worth 2,
    // stays clear.
    EXPECT_EQ(recognizer.buttonMask(), 5u);

    Mirror mirror = buttons.customMirror();
    // The mirror has a child for each of the three buttons, set or not, so secondary appears with
    // false instead of being left out.
    ASSERT_EQ(mirror.children().size(), 3u);
    std::vector<std::pair<std::string, bool>> children;
    for (const auto& child : mirror.children()) children.emplace_back(*child.label, *child.value.boolValue());
    EXPECT_EQ(children, (std::vector<std::pair<std::string, bool>>{{"primary", true}, {"secondary", false}, {"other", true}}));
    EXPECT_EQ(mirror.displayStyle(), std::nullopt);
}

TEST(ControlOddments, MergingARowSpansEveryColumnOfThatRowOnly)
{
    std::vector<std::vector<NSView*>> rows;
    for (int row = 0; row < 3; ++row) {
        rows.emplace_back();
        // Columns get natural widths of 20, 30 and 40, the same in each row, so the rows share
        // their column edges.
        for (int column = 0; column < 3; ++column) rows.back().push_back(new SizedView(CGSize(20 + 10 * column, 10)));
    }
    std::unique_ptr<NSGridView> grid(NSGridView::gridViewWithViews(rows));
    mergeCellsInRow(*grid, 1);
    // Fill stretches the view over the merged cell. Its frame can then be compared with the outer
    // column edges, which a view kept at its natural width of 20 would not reach.
    grid->cellForView(rows[1][0])->setXPlacement(NSGridCellPlacement::fill);
    grid->setFrameSize(grid->fittingSize());
    grid->layoutSubtreeIfNeeded();

    // The merged row shows only its first view; those of the cells it swallowed are hidden.
    EXPECT_TRUE(rows[1][1]->isHidden());
    EXPECT_TRUE(rows[1][2]->isHidden());
    for (int row : {0, 2})
        for (NSView* view : rows[row]) EXPECT_FALSE(view->isHidden());
    // The merged cell reaches from the first column's start to the last one's end.
    EXPECT_EQ(rows[1][0]->frame().minX(), rows[0][0]->frame().minX());
    EXPECT_EQ(rows[1][0]->frame().maxX(), rows[0][2]->frame().maxX());
    // In an unmerged row the first view still ends before the second begins.
    EXPECT_LT(rows[2][0]->frame().maxX(), rows[2][1]->frame().minX());
}
