/*
 * Checks where NSBox places its content view, how the box shrinks around that view's subviews, and
 * that a shown box draws its frame. The first two tests build boxes without a window and read
 * frames right after the setters, so the box has to place its content view at once. The last test
 * shows a stack in a titled window and searches the grabbed image for a border pixel.
 */
#include "Artifacts.h"

#include "AppKitQt/NSBox.h"
#include "AppKitQt/NSButton.h"
#include "AppKitQt/NSStackView.h"
#include "AppKitQt/NSTextField.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"

#include <gtest/gtest.h>

#include <memory>

TEST(NSBox, TheContentViewFillsTheBoxInsideItsFrameAndMargins)
{
    auto custom = std::make_unique<NSBox>(CGRect(0, 0, 200, 100));
    custom->setBoxType(NSBoxType::custom);
    // With margins at zero and no border set yet, the content view takes the whole 200 by 100.
    custom->setContentViewMargins({0, 0});
    NSView* content = custom->contentView();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->superview(), custom.get());
    EXPECT_EQ(content->frame(), CGRect(0, 0, 200, 100));
    custom->setFrameSize({260, 80});
    EXPECT_EQ(content->frame(), CGRect(0, 0, 260, 80));
    // A border takes its width on each side.
    custom->setBorderColor(NSColor::blackColor());
    custom->setBorderWidth(2);
    EXPECT_EQ(content->frame(), CGRect(2, 2, 256, 76));

    auto primary = std::make_unique<NSBox>(CGRect(0, 0, 200, 100));
    EXPECT_EQ(primary->contentViewMargins(), CGSize(5, 5));
    CGRect framed = primary->contentView()->frame();
    EXPECT_EQ(framed, primary->contentRect());
    // Inside the group box's frame, with the title taking more room at the top than the border at the bottom.
    EXPECT_GT(framed.minX(), 5);
    EXPECT_GT(framed.minY(), 5);
    // The box's y runs upwards, so the title's room is the gap between maxY and the box's height
    // of 100.
    EXPECT_GT(100 - framed.maxY(), framed.minY());
    primary->setContentViewMargins({0, 0});
    EXPECT_EQ(primary->contentView()->frame(), framed.insetBy(-5, -5));
    primary->setTitlePosition(NSTitlePosition::noTitle);
    // Clearing the margins already gave 10 of height, so growth beyond that is the room the title
    // held.
    EXPECT_GT(primary->contentView()->frame().size.height, framed.size.height + 10);

    auto* replacement = new NSView;
    // The weak reference has to be taken before the swap: the box destroys the view it replaces,
    // and a plain pointer could not tell that.
    NSWeakReference<NSView> old(primary->contentView());
    primary->setContentView(replacement);
    EXPECT_TRUE(old.isReleased());
    EXPECT_EQ(replacement->frame(), primary->contentRect());
    EXPECT_TRUE(replacement->translatesAutoresizingMaskIntoConstraints());
}

TEST(NSBox, SizeToFitEnclosesTheContentSubviews)
{
    auto box = std::make_unique<NSBox>(CGRect(0, 0, 300, 300));
    box->setBoxType(NSBoxType::custom);
    box->setContentViewMargins({4, 6});
    NSView* content = box->contentView();
    auto* a = new NSView(CGRect(10, 10, 50, 20));
    auto* b = new NSView(CGRect(30, 40, 60, 10));
    content->addSubview(a);
    content->addSubview(b);
    // The subviews' union runs from (10, 10) to (90, 50), so it measures 80 by 40. Both views move
    // by (-10, -10) to bring its corner to the content's origin, and the margins of 4 and 6, taken
    // twice, make the box 88 by 52.
    box->sizeToFit();

    EXPECT_EQ(a->frame(), CGRect(0, 0, 50, 20));
    EXPECT_EQ(b->frame(), CGRect(20, 30, 60, 10));
    EXPECT_EQ(content->frame(), CGRect(4, 6, 80, 40));
    EXPECT_EQ(box->frame().size, CGSize(88, 52));

    // A primary box is at least as wide as its title needs.
    auto titled = std::make_unique<NSBox>(CGRect(0, 0, 10, 10));
    titled->setTitle("A rather long title for a box");
    titled->sizeToFit();
    EXPECT_GT(titled->frame().size.width, 100);
    // The content view takes the extra width; nothing encloses a height.
    EXPECT_EQ(titled->contentView()->frame().size.height, 0);
    EXPECT_EQ(titled->contentView()->frame(), titled->contentRect());
}

TEST(NSBox, ABoxAroundAStackDrawsItsTitleAndFrame)
{
    NSWindow window(CGRect(100, 100, 280, 170), NSWindow::StyleMask::titled);
    NSView* root = whiteBackground(CGRect(0, 0, 280, 170));
    window.setContentView(root);
    auto* box = new NSBox(CGRect(10, 10, 260, 150));
    box->setTitle("Output");
    box->setAutoresizingMask(LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height);
    root->addSubview(box);
    auto* stack = new NSStackView;
    stack->setOrientation(NSUserInterfaceLayoutOrientation::vertical);
    stack->setAlignment(NSLayoutConstraint::Attribute::leading);
    stack->addArrangedSubview(NSButton::checkboxWithTitle("Write one file per scene", nullptr, std::nullopt));
    stack->addArrangedSubview(NSButton::checkboxWithTitle("Add a header comment", nullptr, std::nullopt));
    stack->addArrangedSubview(NSTextField::labelWithString("Files go next to the document."));
    // The stack is placed by its constraints; a frame translated into constraints would compete
    // with them.
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    NSView* content = box->contentView();
    content->addSubview(stack);
    NSLayoutConstraint::activateConstraints({stack->leadingAnchor().constraintEqualToAnchor(content->leadingAnchor()),
                                             stack->topAnchor().constraintEqualToAnchor(content->topAnchor())});
    window.makeKeyAndOrderFront();
    window.layoutIfNeeded();

    EXPECT_EQ(content->frame(), box->contentRect());
    QImage image = testsupport::grabToArtifact(*root, "box-with-stack.png");
    // The group box draws something at its border, left of the content.
    CGRect inRoot = box->convertRectToView(box->contentRect(), root);
    // The image counts rows from the top and the 170-high root counts y from the bottom, so y is
    // turned over.
    int y = int(170 - inRoot.midY());
    bool drawn = false;
    // From the box's left edge at x 10 up to the content, one pixel that isn't white will do.
    for (int x = 10; x < int(inRoot.minX()); ++x) drawn = drawn || image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(drawn);
    window.close();
}
