/*
 * Lays out three label and control rows and a checkbox with constraints alone, then reads the
 * solved frames back. The rows form a chain: a control's top hangs from the bottom of the control
 * above it, and the checkbox hangs from the last one. One layout pass settles that chain, so it
 * has to come before the frames are compared.
 */
#include "ControlTesting.h"

#include "AppKitQt/NSButton.h"
#include "AppKitQt/NSComboBox.h"
#include "AppKitQt/NSPopUpButton.h"
#include "AppKitQt/NSTextField.h"

#include <gtest/gtest.h>

using namespace controltesting;

// A form as the preference pages build it: labels beside their controls on the controls' first baselines,
// each control at its intrinsic height.
TEST(Controls, LabelsSitOnTheFirstBaselineOfTheControlsBesideThem)
{
    ShownWindow shown;
    NSView* content = shown.window.contentView();
    NSTextField* authorLabel = NSTextField::labelWithString("Author:");
    auto* author = new NSTextField;
    author->setStringValue("Jane Appleseed");
    NSTextField* sizeLabel = NSTextField::labelWithString("Font size:");
    auto* size = new NSComboBox;
    for (int value : {11, 12, 13}) size->addItemWithObjectValue(Any(value));
    size->selectItemAtIndex(1);
    NSTextField* themeLabel = NSTextField::labelWithString("Theme:");
    // The empty frame is enough: the constraints give the width and position, and the height comes
    // from the intrinsic size.
    auto* theme = new NSPopUpButton(CGRect(), false);
    theme->addItemsWithTitles({"System", "Light", "Dark"});
    NSButton* tracking = NSButton::checkboxWithTitle("Share usage data", nullptr, std::nullopt);
    tracking->setState(NSControlStateValueOn);

    std::vector<std::pair<NSControl*, NSControl*>> rows = {{authorLabel, author}, {sizeLabel, size}, {themeLabel, theme}};
    NSLayoutConstraint::List constraints;
    NSView* above = nullptr;
    for (auto [label, control] : rows) {
        for (NSControl* view : {label, control}) {
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            content->addSubview(view);
        }
        constraints.push_back(label->leadingAnchor().constraintEqualToAnchor(content->leadingAnchor(), 12));
        constraints.push_back(label->widthAnchor().constraintEqualToConstant(80));
        constraints.push_back(control->leadingAnchor().constraintEqualToAnchor(label->trailingAnchor(), 8));
        constraints.push_back(control->widthAnchor().constraintEqualToConstant(180));
        // This is the label's sole vertical constraint, so where the label stands follows from its
        // control's position.
        constraints.push_back(label->firstBaselineAnchor().constraintEqualToAnchor(control->firstBaselineAnchor()));
        // `above` is null for the first row alone, which starts 12 below the content's top; a
        // later row starts 8 below the control before it.
        constraints.push_back(above ? control->topAnchor().constraintEqualToAnchor(above->bottomAnchor(), 8)
                                    : control->topAnchor().constraintEqualToAnchor(content->topAnchor(), 12));
        above = control;
    }
    tracking->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(tracking);
    constraints.push_back(tracking->leadingAnchor().constraintEqualToAnchor(theme->leadingAnchor()));
    constraints.push_back(tracking->topAnchor().constraintEqualToAnchor(theme->bottomAnchor(), 8));
    NSLayoutConstraint::activateConstraints(constraints);
    shown.window.layoutIfNeeded();

    for (auto [label, control] : rows) {
        EXPECT_EQ(control->frame().size.height, control->intrinsicContentSize().height);
        // Baselines in the content view's coordinates, y up.
        CGFloat labelBaseline = label->frame().maxY() - label->firstBaselineOffsetFromTop();
        // With y up, maxY is the top edge, so the distance down to the baseline is subtracted: a
        // top at 148 with an offset of 16 puts the baseline at 132.
        CGFloat controlBaseline = control->frame().maxY() - control->firstBaselineOffsetFromTop();
        EXPECT_NEAR(labelBaseline, controlBaseline, 0.01) << label->stringValue();
    }
    grabbed(*shown.window.qtWidget(), "controls-form");
}
