/*
 * Drives combo boxes, pop-up buttons and a menu from both sides: calls on the AppKit object are
 * checked against the Qt widget that backs it, and clicks or keys sent to the Qt widget are
 * checked against the AppKit state. The controls that take input are first put into a shown window
 * and given a receiver that counts or records the actions sent. A delegate judges typed font sizes
 * and logs the selections it is told of, so the tests can tell a change made by the user from one
 * made in code.
 */
#include "ControlTesting.h"

#include "AppKit/NSAppearance.h"
#include "AppKitQt/NSComboBox.h"
#include "AppKitQt/NSPopUpButton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <charconv>

using namespace controltesting;

namespace {

// Kept in ascending order because the test relies on positions: index 2 is 11, index 3 is 12 and
// index 14, the last of the 15, is 288.
const std::vector<int> fontSizes = {9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 114, 288};

// Accepts whole numbers from 9 to 288, as the font-size box does.
class FontSizeDelegate : public NSComboBoxDelegate {
public:
    // The parse must succeed and also reach the end of the text, so "12pt" is refused although 12
    // was read from it. Empty text, a leading space or a plus sign, and numbers too large for an
    // int fail in from_chars itself. "300" parses well and is refused by the range check.
    bool controlIsValidObject(NSControl&, const Any& object) override
    {
        std::string text = NSCell::stringForObjectValue(object);
        int value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() && value >= 9 && value <= 288;
    }
    void comboBoxSelectionDidChange(const NSNotification& notification) override
    {
        // The cast is unchecked, so this delegate may only be set on an NSComboBox. The item is
        // read while the notification is being delivered, hence the log holds the value selected
        // at that moment.
        auto* combo = static_cast<const NSComboBox*>(notification.object());
        selections.push_back(combo->objectValueOfSelectedItem());
    }
    std::vector<Any> selections;
};

} // namespace

// Walks one box through a refused edit, a cancelled edit and an accepted choice in turn. Each part
// starts from the state the one before it left, so the order of the steps matters.
TEST(NSComboBox, RefusedTextStaysInEditingAndAChosenItemTellsTheDelegate)
{
    ShownWindow shown;
    int actions = 0;
    Receiver receiver([&](NSControl&) { ++actions; });
    auto* combo = shown.add(new NSComboBox(CGRect(0, 0, 100, 26)));
    FontSizeDelegate delegate;
    combo->setDelegate(&delegate);
    combo->setTarget(&receiver);
    combo->setAction("act:");
    for (int size : fontSizes) combo->addItemWithObjectValue(Any(size));
    EXPECT_EQ(combo->qtComboBox()->count(), 15);
    EXPECT_EQ(combo->qtComboBox()->itemText(14), "288");
    // A selection made in code changes the text to "11" but does not reach the delegate. The log
    // is therefore still empty when the Down key makes its first entry.
    combo->selectItemAtIndex(2);
    EXPECT_EQ(combo->stringValue(), "11");
    EXPECT_TRUE(delegate.selections.empty());
    QLineEdit* editor = combo->qtComboBox()->lineEdit();

    QTest::mouseClick(editor, Qt::LeftButton);
    ASSERT_TRUE(combo->isEditing());
    // Selecting all the text first makes the typed digits replace "11" instead of joining it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "300");
    // Text that matches no item leaves nothing selected, even before Return is pressed.
    EXPECT_EQ(combo->indexOfSelectedItem(), -1);
    // Return makes the box ask the delegate. 300 is above 288, so editing goes on and no action is
    // sent.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(combo->isEditing());
    EXPECT_EQ(actions, 0);
    // Typed text never joins the list.
    EXPECT_EQ(combo->qtComboBox()->count(), 15);
    // Escape gives up the typed text and brings back "11", the value from before the edit.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(combo->isEditing());
    EXPECT_EQ(combo->stringValue(), "11");

    QTest::mouseClick(editor, Qt::LeftButton);
    ASSERT_TRUE(combo->isEditing());
    // Down steps from index 2 to index 3, which is 12. The delegate hears of it at once, while the
    // action waits for Return.
    QTest::keyClick(editor, Qt::Key_Down);
    ASSERT_EQ(delegate.selections.size(), 1u);
    EXPECT_EQ(delegate.selections[0].as<int>(), 12);
    EXPECT_EQ(combo->indexOfSelectedItem(), 3);
    EXPECT_EQ(combo->stringValue(), "12");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(combo->isEditing());
    EXPECT_EQ(combo->stringValue(), "12");
    // One action in all: the refused Return sent none, and neither did Escape or the Down key.
    EXPECT_EQ(actions, 1);
}

TEST(NSPopUpButton, AddingATitleAgainMovesItToTheEnd)
{
    NSPopUpButton popup(CGRect(), false);
    // The second "A" takes out the first before it is added, so the titles go from A, B to B, A
    // and stay unique.
    for (const char* title : {"A", "B", "A"}) popup.addItemWithTitle(title);
    EXPECT_EQ(popup.itemTitles(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(popup.itemWithTitle("A"), popup.itemArray()[1]);
    EXPECT_EQ(popup.itemWithTitle("C"), nullptr);
    EXPECT_EQ(popup.qtComboBox()->count(), 2);
    EXPECT_EQ(popup.qtComboBox()->itemText(1), "A");
    // The first item added was selected; with it gone, the first item is.
    EXPECT_EQ(popup.titleOfSelectedItem(), "B");
}

TEST(NSPopUpButton, ChoosingInTheComboBoxSelectsTheItemThenSendsTheAction)
{
    ShownWindow shown;
    std::vector<std::string> chosen;
    // The title is read while the action is being sent. A button that sent its action before
    // updating the selection would record the old title here.
    Receiver receiver([&](NSControl& sender) { chosen.push_back(static_cast<NSPopUpButton&>(sender).titleOfSelectedItem()); });
    auto* popup = shown.add(new NSPopUpButton(CGRect(0, 0, 120, 26), false));
    popup->setTarget(&receiver);
    popup->setAction("act:");
    popup->addItemsWithTitles({"System", "Light", "Dark"});
    popup->setFrameSize(popup->intrinsicContentSize());

    // A null item clears the selection, and the Qt box must agree by showing index -1.
    popup->selectItem(nullptr);
    EXPECT_EQ(popup->selectedItem(), nullptr);
    EXPECT_EQ(popup->indexOfSelectedItem(), -1);
    EXPECT_EQ(popup->qtComboBox()->currentIndex(), -1);
    // An item that is not the button's selects nothing either.
    popup->selectItem(std::make_shared<NSMenuItem>("Light"));
    EXPECT_EQ(popup->selectedItem(), nullptr);

    QComboBox* combo = popup->qtComboBox();
    // The list has to be open before visualRect can give the place of a row to click. Row 2 is
    // "Dark".
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    EXPECT_EQ(chosen, (std::vector<std::string>{"Dark"}));
    EXPECT_EQ(popup->selectedItem(), popup->itemArray()[2]);

    // A chosen item's own action goes instead of the button's.
    int own = 0;
    ActionTarget itemTarget;
    itemTarget.implementAction("light:", [&](NSObject*) { ++own; });
    popup->itemWithTitle("Light")->setTarget(&itemTarget);
    popup->itemWithTitle("Light")->setAction("light:");
    // Up moves from "Dark" at index 2 to "Light" at index 1 without opening the list. That item
    // has its own action, so the list of choices stays at the one entry from the click.
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(popup->titleOfSelectedItem(), "Light");
    EXPECT_EQ(chosen.size(), 1u);
    grabbed(*popup, "popup-button");
}

TEST(NSPopUpButton, APullDownShowsItsFirstItemAsTitleAndTheRestAsItsMenu)
{
    ShownWindow shown;
    std::vector<std::string> chosen;
    Receiver receiver([&](NSControl& sender) { chosen.push_back(static_cast<NSPopUpButton&>(sender).titleOfSelectedItem()); });
    auto* popup = shown.add(new NSPopUpButton(CGRect(0, 0, 120, 26), true));
    popup->setTarget(&receiver);
    popup->setAction("act:");
    popup->addItemsWithTitles({"Actions", "Copy", "Paste"});
    EXPECT_EQ(popup->title(), "Actions");
    // In a pull-down the first item serves as the title and does not count as a selection.
    EXPECT_EQ(popup->indexOfSelectedItem(), -1);
    ASSERT_NE(popup->qtToolButton(), nullptr);
    EXPECT_EQ(popup->qtToolButton()->text(), "Actions");
    auto actions = popup->qtToolButton()->menu()->actions();
    // Three items give two menu actions, since the title item is left out. Action 1 is thus item
    // 2, "Paste".
    ASSERT_EQ(actions.size(), 2);
    actions[1]->trigger();
    EXPECT_EQ(chosen, (std::vector<std::string>{"Paste"}));
}

TEST(NSMenu, TheFontIsTheMenuFontUnlessSetAndReachesTheQtMenu)
{
    NSMenu menu;
    EXPECT_EQ(menu.font().pointSize(), 14);
    menu.setFont(NSFont::systemFontOfSize(11));
    // Qt is asked for the pixel size because one AppKit point is carried over as one pixel.
    EXPECT_EQ(menu.qtMenu()->font().pixelSize(), 11);
}

// Under a dark appearance the whole box is dark, the button beside the text as well as the text's field.
TEST(NSComboBox, TheBoxAroundItsTextFollowsADarkAppearance)
{
    ShownWindow shown;
    // The appearance is set on the window and not on the box, so the box has to take it from its
    // surroundings.
    shown.window.setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    auto* box = shown.add(new NSComboBox(CGRect(0, 0, 120, 24)));
    box->addItemsWithObjectValues({Any(12), Any(13)});
    box->setStringValue("13");
    const QImage image = grabbed(*box, "combo-box-dark-aqua");
    // Near the right edge, on the button, away from its arrow.
    EXPECT_LT(image.pixelColor(image.width() - 3, image.height() / 2).lightness(), 120);
    // QColor lightness runs from 0 to 255, so a value under 120 lies in the darker half.
    EXPECT_LT(box->qtComboBox()->palette().color(QPalette::Button).lightness(), 120);
    shown.window.setAppearance(nullptr);
}
