/*
 * Checks two pop-up buttons by choosing from their open lists with the keyboard. PopUpButton gives
 * each item added with a closure a tag and runs the closure that belongs to the chosen tag;
 * GenericPopUpButton ties a value to each title and announces it. The closures write to local
 * logs, so the tests can tell which ones ran, in what order and how often.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/GenericPopUpButton.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/PopUpButton.h"

#include "ShownWindowTest.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace qo;

namespace {

using Log = std::vector<std::string>;

class PopUps : public ShownWindowTest {
protected:
    // Sized to fit.
    template <class P>
    P& addPopUp(std::unique_ptr<P> popUp)
    {
        P& added = add(std::move(popUp));
        added.setFrameOrigin({10, 10});
        added.setFrameSize(added.intrinsicContentSize());
        return added;
    }

    // Opens the button's list and picks the item with the keyboard, as a user does.
    static void choose(NSPopUpButton& button, const std::string& title)
    {
        // The list is a window of its own and must be exposed before it can take the Return key.
        // The assertions leave only this helper when they fail, not the test that called it.
        QComboBox* combo = button.qtComboBox();
        ASSERT_NE(combo, nullptr);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        list->setCurrentIndex(combo->model()->index(int(button.indexOfItemWithTitle(title)), 0));
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_EQ(button.titleOfSelectedItem(), title);
    }
};

}  // namespace

// Tags count up from 100 and are not reused: after "One", "Two" and a second "One" there are two
// items but three closures, and the next tag is 103.
TEST_F(PopUps, ItemsTakeAscendingTagsAndChoosingRunsTheirOwnClosureOnce)
{
    auto& popUp = addPopUp(std::make_unique<PopUpButton>(false));
    EXPECT_FALSE(popUp.translatesAutoresizingMaskIntoConstraints());
    EXPECT_FALSE(popUp.pullsDown());
    Log runs;
    auto one = popUp.addItem("One", [&] { runs.push_back("first One"); });
    auto two = popUp.addItem("Two", [&] { runs.push_back("Two"); });
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->tag(), 100);
    EXPECT_EQ(two->tag(), 101);

    // The platform replaces the item of that title; the new one takes the next tag, the old closure stays.
    auto again = popUp.addItem("One", [&] { runs.push_back("second One"); });
    EXPECT_EQ(again->tag(), 102);
    EXPECT_EQ(popUp.itemTitles(), (std::vector<std::string>{"Two", "One"}));
    EXPECT_EQ(popUp.completions().size(), 3u);
    EXPECT_EQ(popUp.uniqueID(), 103);

    choose(popUp, "One");
    choose(popUp, "Two");
    EXPECT_EQ(runs, (Log{"second One", "Two"}));

    // An item without a closure of its own does nothing.
    popUp.addItemWithTitle("Plain");
    choose(popUp, "Plain");
    EXPECT_EQ(runs.size(), 2u);
}

// Covers the three ways to add an item: with a target, with a value, and with both. The value is
// copied on adding, so changing the variable later has no effect.
TEST_F(PopUps, TargetsAreHeldWeaklyAndValuesAreCapturedWhenAdded)
{
    auto& popUp = addPopUp(std::make_unique<PopUpButton>());
    auto owner = std::make_shared<std::string>("owner");
    Log runs;
    popUp.addItem("Target", owner, [&](std::string& target) { runs.push_back("target " + target); });
    std::string value = "at adding";
    popUp.addItem("Value", value, [&](const std::string& captured) { runs.push_back("value " + captured); });
    popUp.addItem("Both", 7, owner, [&](std::string& target, const int& captured) {
        runs.push_back(target + " " + std::to_string(captured));
    });
    value = "changed";

    for (const char* title : {"Target", "Value", "Both"}) choose(popUp, title);
    EXPECT_EQ(runs, (Log{"target owner", "value at adding", "owner 7"}));

    owner.reset();
    runs.clear();
    // With the owner gone, the two closures that need it are skipped, while the one holding just a
    // value still runs.
    for (const char* title : {"Target", "Value", "Both"}) choose(popUp, title);
    EXPECT_EQ(runs, Log{"value at adding"});
}

TEST_F(PopUps, AGenericPopUpAnnouncesTheChosenValueAndSelectsByValue)
{
    auto& popUp = addPopUp(std::make_unique<GenericPopUpButton<int>>(false));
    popUp.addItems({{"Small", 12}, {"Medium", 14}, {"Large", 18}});
    std::vector<int> selected;
    popUp.onSelected.setCallback([&](const int& value) { selected.push_back(value); });

    choose(popUp, "Large");
    EXPECT_EQ(selected, std::vector<int>{18});
    EXPECT_EQ(popUp.selectedValue(), 18);

    // Selecting from code changes the selection without announcing it, so the log keeps its single
    // entry.
    popUp.setSelectedValue(14);
    EXPECT_EQ(popUp.titleOfSelectedItem(), "Medium");
    EXPECT_EQ(popUp.selectedValue(), 14);
    EXPECT_EQ(selected.size(), 1u);

    for (std::optional<int> none : {std::optional<int>(), std::optional<int>(99)}) {
        // Starts from a real selection each time, so that the null below proves it was cleared,
        // both for no value and for 99, which no item has.
        popUp.setSelectedValue(14);
        popUp.setSelectedValue(none);
        EXPECT_EQ(popUp.selectedItem(), nullptr);
        EXPECT_EQ(popUp.selectedValue(), std::nullopt);
    }

    // An item that holds no value of the type reads as none.
    popUp.addItemWithTitle("Other");
    popUp.selectItemWithTitle("Other");
    EXPECT_EQ(popUp.selectedValue(), std::nullopt);
}
