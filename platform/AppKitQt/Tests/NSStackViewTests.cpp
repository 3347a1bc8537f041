/*
 * Builds stack views from children whose sizes are fixed or measured, runs a layout pass and
 * compares the resulting frames and view lists with values worked out by hand or from the label
 * widths. Small helpers set the outer frame, given or fitting, and lay out at once, so frames can
 * be read right after the call. A stack here is held by a unique_ptr or by a window's content
 * view, while its children start as raw pointers and are handed to the stack. Changes made after a
 * first pass need another layout pass before the frames are read again.
 */
#include "AppKitQt/NSButton.h"
#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSStackView.h"
#include "AppKitQt/NSTextField.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Attribute = NSLayoutConstraint::Attribute;
using Distribution = NSStackViewDistribution;
using Orientation = NSUserInterfaceLayoutOrientation;

// Stands in for a control: it reports a constant intrinsic size and sets no constraints of its
// own, so what a test sees comes from the stack and from the hugging priorities.
class SizedView : public NSView {
public:
    explicit SizedView(CGSize size) : size_(size) {}
    CGSize intrinsicContentSize() const override { return size_; }

private:
    CGSize size_;
};

// A plain view of a fixed width and no height of its own.
NSView* fixedWidth(CGFloat width)
{
    // The view has no owner until the caller adds it to a stack, so each result must be added. The
    // width constraint belongs to the view itself and therefore holds before it has a superview.
    auto* view = new NSView;
    NSLayoutConstraint::activateConstraints({view->widthAnchor().constraintEqualToConstant(width)});
    return view;
}

// The frame goes in first because the layout pass divides up the room that the root has at that
// moment.
void layOut(NSView& root, CGRect frame)
{
    root.setFrame(frame);
    root.layoutSubtreeIfNeeded();
}

// The size is asked for before it is set, so the root becomes as large as its content and insets
// need. The origin is left as it was. Calling this again after a change in spacing measures
// afresh.
void layOutFitting(NSView& root)
{
    root.setFrameSize(root.fittingSize());
    root.layoutSubtreeIfNeeded();
}

} // namespace

TEST(NSStackView, HiddenEndsLeaveTheLayoutAndTakeTheirPlaceAgainWhenShown)
{
    auto stack = std::make_unique<NSStackView>();
    stack->setSpacing(0);
    stack->setDistribution(Distribution::fill);
    // Aligning on height makes the views span the stack's height. The two end views have no height
    // of their own, so their expected 100 comes from here.
    stack->setAlignment(Attribute::height);
    NSView* left = fixedWidth(17);
    auto* scroll = new NSScrollView;
    NSView* right = fixedWidth(17);
    // The braced list needs one common element type, hence the cast of the scroll view pointer.
    for (NSView* view : {left, static_cast<NSView*>(scroll), right}) stack->addArrangedSubview(view);
    left->setHidden(true);
    right->setHidden(true);
    // With both ends detached the scroll view has the full 320 points. Once they are back it gets
    // 320 - 17 - 17 = 286, running from x = 17 to x = 303, where the right end starts.
    layOut(*stack, CGRect(0, 0, 320, 100));
    EXPECT_EQ(scroll->frame(), CGRect(0, 0, 320, 100));
    // Detached views are listed in their arranged order and remain subviews. The stack therefore
    // still holds them, and showing them needs no second add.
    EXPECT_EQ(stack->detachedViews(), (std::vector<NSView*>{left, right}));
    EXPECT_EQ(left->superview(), stack.get());

    left->setHidden(false);
    right->setHidden(false);
    stack->layoutSubtreeIfNeeded();
    EXPECT_EQ(left->frame(), CGRect(0, 0, 17, 100));
    EXPECT_EQ(scroll->frame(), CGRect(17, 0, 286, 100));
    EXPECT_EQ(right->frame(), CGRect(303, 0, 17, 100));

    // Without detaching, a hidden view keeps its room.
    stack->setDetachesHiddenViews(false);
    // The left view is hidden again, yet the scroll view stays at 286 instead of growing to 303,
    // and nothing is reported as detached.
    left->setHidden(true);
    stack->layoutSubtreeIfNeeded();
    EXPECT_EQ(scroll->frame().size.width, 286);
    EXPECT_TRUE(stack->detachedViews().empty());
}

TEST(NSStackView, CustomSpacingAndEdgeInsetsShowInTheFrames)
{
    auto stack = std::make_unique<NSStackView>();
    stack->setOrientation(Orientation::vertical);
    stack->setAlignment(Attribute::leading);
    EXPECT_EQ(stack->spacing(), 8);
    auto* a = new SizedView({40, 10});
    auto* b = new SizedView({60, 20});
    auto* c = new SizedView({30, 5});
    for (NSView* view : {a, b, c}) stack->addArrangedSubview(view);
    // The custom gap follows the view it is set on, so it applies between a and b and leaves the
    // gap after b at the default 8.
    stack->setCustomSpacing(4, a);
    stack->setEdgeInsets(NSEdgeInsets{15, 15, 15, 15});
    layOutFitting(*stack);

    // Down the column: the top inset gives 15, then 15 + 10 + 4 = 29, then 29 + 20 + 8 = 57. The
    // total height is 57 + 5 + 15 = 77, and the width is the widest view plus both side insets, 60
    // + 30 = 90.
    EXPECT_EQ(a->frame(), CGRect(15, 15, 40, 10));
    EXPECT_EQ(b->frame(), CGRect(15, 29, 60, 20));
    EXPECT_EQ(c->frame(), CGRect(15, 57, 30, 5));
    EXPECT_EQ(stack->frame().size, CGSize(90, 77));
    EXPECT_EQ(stack->customSpacingAfterView(a), 4);
    EXPECT_EQ(stack->customSpacingAfterView(b), NSStackView::useDefaultSpacing);

    // The default marker removes the custom gap rather than acting as a distance, so b moves to 15
    // + 10 + 8 = 33.
    stack->setCustomSpacing(NSStackView::useDefaultSpacing, a);
    layOutFitting(*stack);
    EXPECT_EQ(b->frame().origin.y, 33);
}

TEST(NSStackView, DistributionsSpreadThreeLabelsAlongTheStack)
{
    // The expected places are functions because label widths depend on the font in use and are
    // measured only when a case runs. For a worked example, take widths of 20, 80 and 30.
    struct Case {
        const char* name;
        Distribution distribution;
        // From the labels' natural widths: each label's x and width in a 300 wide stack with spacing 8.
        std::function<std::vector<std::pair<CGFloat, CGFloat>>(const std::vector<CGFloat>&)> expected;
    } cases[] = {
        {"gravity areas", Distribution::gravityAreas,
         [](const auto& w) { return std::vector<std::pair<CGFloat, CGFloat>>{{0, w[0]}, {w[0] + 8, w[1]}, {w[0] + w[1] + 16, w[2]}}; }},
        // The last label hugs least and takes what is left.
        {"fill", Distribution::fill,
         [](const auto& w) {
             // Two gaps of 8 take 16, and the last label gets the rest: 300 - 20 - 80 - 16 = 184.
             return std::vector<std::pair<CGFloat, CGFloat>>{{0, w[0]}, {w[0] + 8, w[1]}, {w[0] + w[1] + 16, 300 - w[0] - w[1] - 16}};
         }},
        {"fill equally", Distribution::fillEqually,
         [](const auto&) {
             // The natural widths play no part: 284 / 3 is about 94.67 for each label. The 3.0
             // keeps the division from being done in integers.
             CGFloat each = (300 - 16) / 3.0;
             return std::vector<std::pair<CGFloat, CGFloat>>{{0, each}, {each + 8, each}, {2 * each + 16, each}};
         }},
        {"fill proportionally", Distribution::fillProportionally,
         [](const auto& w) {
             // The room left after the gaps is shared by natural width: 284 / 130 is about 2.18,
             // which makes the labels about 43.7, 174.8 and 65.5 wide.
             CGFloat scale = (300 - 16) / (w[0] + w[1] + w[2]);
             return std::vector<std::pair<CGFloat, CGFloat>>{
                 {0, w[0] * scale}, {w[0] * scale + 8, w[1] * scale}, {(w[0] + w[1]) * scale + 16, w[2] * scale}};
         }},
        {"equal spacing", Distribution::equalSpacing,
         [](const auto& w) {
             // Labels keep their widths and the gaps grow alike: (300 - 130) / 2 = 85. The spacing
             // of 8 does not enter the sum, which holds as long as the gap is no smaller than
             // that.
             CGFloat gap = (300 - w[0] - w[1] - w[2]) / 2;
             return std::vector<std::pair<CGFloat, CGFloat>>{{0, w[0]}, {w[0] + gap, w[1]}, {300 - w[2], w[2]}};
         }},
        {"equal centering", Distribution::equalCentering,
         [](const auto& w) {
             // Here the distances between centres match, not the gaps. The outer centres lie at 10
             // and 285, so the middle one is at 147.5 and its label starts at 107.5, leaving gaps
             // of 87.5 and 82.5.
             CGFloat first = w[0] / 2, last = 300 - w[2] / 2;
             return std::vector<std::pair<CGFloat, CGFloat>>{{0, w[0]}, {(first + last) / 2 - w[1] / 2, w[1]}, {300 - w[2], w[2]}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stack = std::make_unique<NSStackView>();
        std::vector<NSTextField*> labels{NSTextField::labelWithString("One"), NSTextField::labelWithString("Second label"),
                                         NSTextField::labelWithString("Third")};
        // Lowering one label's hugging decides which of them stretches under the fill
        // distribution. Left alike, the labels would give the layout no reason to prefer one, and
        // the expected places would not be settled.
        labels[2]->setContentHuggingPriority(NSLayoutConstraint::Priority(200), NSLayoutConstraint::Orientation::horizontal);
        std::vector<CGFloat> widths;
        for (NSTextField* label : labels) {
            // Measured before the label joins the stack, so the value is its natural width and not
            // one that layout gave it.
            widths.push_back(label->intrinsicContentSize().width);
            stack->addArrangedSubview(label);
        }
        stack->setDistribution(c.distribution);
        layOut(*stack, CGRect(0, 0, 300, 40));
        auto expected = c.expected(widths);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // Half a point of tolerance absorbs rounding in text measurement and in the divided
            // widths.
            EXPECT_NEAR(labels[i]->frame().origin.x, expected[i].first, 0.5) << "label " << i;
            EXPECT_NEAR(labels[i]->frame().size.width, expected[i].second, 0.5) << "label " << i;
            // A row centres its views across by default.
            EXPECT_NEAR(labels[i]->frame().midY(), 20, 0.5) << "label " << i;
        }
    }
}

TEST(NSStackView, AlignmentPlacesTheViewsAcrossAColumn)
{
    struct Case {
        const char* name;
        Attribute alignment;
        // Gives the expected x for a view of the given width. The insets leave 10 to 190 across
        // the column, with the centre at 100: a view 40 wide starts at 80 when centred, at 10 when
        // leading and at 150 when trailing.
        std::function<CGFloat(CGFloat width)> x;
        bool stretches;
    } cases[] = {
        {"centre X", Attribute::centerX, [](CGFloat w) { return 100 - w / 2; }, false},
        {"leading", Attribute::leading, [](CGFloat) { return 10.0; }, false},
        {"trailing", Attribute::trailing, [](CGFloat w) { return 190 - w; }, false},
        {"width", Attribute::width, [](CGFloat) { return 10.0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stack = std::make_unique<NSStackView>();
        stack->setOrientation(Orientation::vertical);
        EXPECT_EQ(stack->alignment(), Attribute::centerX);
        // The widths differ widely, and the 7 puts a centred view at 96.5, so the exact comparison
        // also shows that positions are not rounded to whole points.
        std::vector<SizedView*> views{new SizedView({40, 10}), new SizedView({120, 10}), new SizedView({7, 10})};
        for (SizedView* view : views) stack->addArrangedSubview(view);
        stack->setAlignment(c.alignment);
        stack->setEdgeInsets(NSEdgeInsets{0, 10, 0, 10});
        layOut(*stack, CGRect(0, 0, 200, 100));
        for (SizedView* view : views) {
            // When stretched, a view takes 200 - 10 - 10 = 180 whatever its intrinsic width, even
            // the one that asks for 120.
            CGFloat width = c.stretches ? 180 : view->intrinsicContentSize().width;
            EXPECT_EQ(view->frame().origin.x, c.x(width));
            EXPECT_EQ(view->frame().size.width, width);
        }
    }
}

TEST(NSStackView, ArrangedViewsStayInStepWithTheSubviews)
{
    auto stack = std::make_unique<NSStackView>();
    auto* a = new SizedView({10, 10});
    auto* b = new SizedView({20, 10});
    auto* c = new SizedView({30, 10});
    stack->addArrangedSubview(a);
    stack->addArrangedSubview(c);
    // The index counts arranged views, so 1 puts b between a and c.
    stack->insertArrangedSubview(b, 1);
    EXPECT_EQ(stack->arrangedSubviews(), (std::vector<NSView*>{a, b, c}));
    // Adding to the stack switches this off for the view, since constraints made from its old
    // frame would compete with those of the stack.
    EXPECT_FALSE(b->translatesAutoresizingMaskIntoConstraints());

    // Removing from the arranged views keeps the subview; leaving the stack leaves both.
    stack->removeArrangedSubview(b);
    EXPECT_EQ(stack->views(), (std::vector<NSView*>{a, c}));
    EXPECT_EQ(b->superview(), stack.get());
    // Ownership comes back to the caller here. The result is kept in a variable so that c lives on
    // until the test ends, while the stack has already dropped it from its list.
    std::unique_ptr<NSView> removed = c->removeFromSuperview();
    EXPECT_EQ(stack->arrangedSubviews(), std::vector<NSView*>{a});
    layOutFitting(*stack);
    EXPECT_EQ(a->frame().origin.x, 0);

    // The weak reference shows whether the view was destroyed. Unlike removeArrangedSubview,
    // removeView gives up the subview too, and the stack held it alone, so a must not be used
    // after the call.
    NSWeakReference<NSView> watched(a);
    stack->removeView(a);
    EXPECT_TRUE(watched.isReleased());
    EXPECT_TRUE(stack->views().empty());

    // Re-adding an arranged view moves it.
    auto* d = new SizedView({5, 5});
    // b never stopped being a subview, so this makes it arranged again. The second add below moves
    // it behind d and leaves no duplicate.
    stack->addArrangedSubview(b);
    stack->addArrangedSubview(d);
    stack->addArrangedSubview(b);
    EXPECT_EQ(stack->arrangedSubviews(), (std::vector<NSView*>{d, b}));

    // A new orientation resets the alignment.
    stack->setAlignment(Attribute::bottom);
    stack->setOrientation(Orientation::vertical);
    EXPECT_EQ(stack->alignment(), Attribute::centerX);
    stack->setOrientation(Orientation::horizontal);
    EXPECT_EQ(stack->alignment(), Attribute::centerY);
}

TEST(NSStackView, AStackOfControlsDrawsInAWindow)
{
    NSWindow window(CGRect(100, 100, 260, 160), NSWindow::StyleMask::titled);
    NSView* content = window.contentView();
    auto* stack = new NSStackView;
    stack->setOrientation(Orientation::vertical);
    stack->setAlignment(Attribute::leading);
    stack->setEdgeInsets(NSEdgeInsets{12, 12, 12, 12});
    stack->addArrangedSubview(NSTextField::labelWithString("Name"));
    NSTextField* field = NSTextField::textFieldWithString("Ondrix");
    // A fixed width keeps the field's size independent of its text and of the stack's width.
    NSLayoutConstraint::activateConstraints({field->widthAnchor().constraintEqualToConstant(160)});
    stack->addArrangedSubview(field);
    stack->addArrangedSubview(NSButton::checkboxWithTitle("Remember", nullptr, std::nullopt));
    stack->addArrangedSubview(NSButton::buttonWithTitle("Save", nullptr, std::nullopt));
    // Must be off before the constraints below apply, or the stack's initial frame would be turned
    // into constraints that conflict with them. No bottom edge is pinned, so the height follows
    // from the content.
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(stack);
    NSLayoutConstraint::activateConstraints({stack->leadingAnchor().constraintEqualToAnchor(content->leadingAnchor()),
                                             stack->topAnchor().constraintEqualToAnchor(content->topAnchor()),
                                             stack->trailingAnchor().constraintEqualToAnchor(content->trailingAnchor())});
    window.makeKeyAndOrderFront();
    window.layoutIfNeeded();

    std::vector<NSView*> views = stack->arrangedSubviews();
    // Writing the bound as i + 1 avoids the unsigned wraparound that size() - 1 would give for an
    // empty list. The y values grow downwards: a view starts 8 below the end of the one before it.
    for (std::size_t i = 0; i + 1 < views.size(); ++i) {
        EXPECT_EQ(views[i]->frame().origin.x, 12);
        EXPECT_EQ(views[i + 1]->frame().minY(), views[i]->frame().maxY() + 8);
    }
    testsupport::grabToArtifact(*content, "stack-of-controls.png");
    window.close();
}

TEST(NSStackView, ProportionsFollowANewIntrinsicSize)
{
    auto stack = std::make_unique<NSStackView>();
    stack->setSpacing(0);
    stack->setDistribution(Distribution::fillProportionally);
    NSTextField* a = NSTextField::labelWithString("One");
    NSTextField* b = NSTextField::labelWithString("Two");
    stack->addArrangedSubview(a);
    stack->addArrangedSubview(b);
    // Measures both labels anew on each call, so the same check serves before and after the text
    // changes. With widths of 25 and 25 the share is 150, and with 25 and 175 it is 37.5.
    auto share = [&] {
        CGFloat wa = a->intrinsicContentSize().width, wb = b->intrinsicContentSize().width;
        return 300 * wa / (wa + wb);
    };
    layOut(*stack, CGRect(0, 0, 300, 40));
    EXPECT_NEAR(a->frame().size.width, share(), 0.5);

    b->setStringValue("Two and a great deal more");
    // Changing the text is enough to mark the layout as outdated. No explicit invalidation is made
    // between the two passes.
    stack->layoutSubtreeIfNeeded();
    EXPECT_NEAR(a->frame().size.width, share(), 0.5);
    EXPECT_LT(a->frame().size.width, 100);
}

TEST(NSStackView, FillingStacksStretchTheirViewsAcross)
{
    // A view with no size across, one that hugs its intrinsic size, and one that hugs it only weakly.
    struct Case {
        const char* name;
        Orientation orientation;
        Distribution distribution;
        bool stretches;
    } cases[] = {
        {"row, fill", Orientation::horizontal, Distribution::fill, true},
        {"column, fill", Orientation::vertical, Distribution::fill, true},
        {"row, fill equally", Orientation::horizontal, Distribution::fillEqually, true},
        {"column, equal spacing", Orientation::vertical, Distribution::equalSpacing, true},
        {"row, gravity areas", Orientation::horizontal, Distribution::gravityAreas, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool row = c.orientation == Orientation::horizontal;
        auto stack = std::make_unique<NSStackView>();
        stack->setOrientation(c.orientation);
        stack->setDistribution(c.distribution);
        // Four different insets make a mixed-up edge show as a wrong number.
        stack->setEdgeInsets(NSEdgeInsets{2, 3, 4, 5});
        auto* open = new NSView;
        NSLayoutConstraint::activateConstraints(
            {(row ? open->widthAnchor() : open->heightAnchor()).constraintEqualToConstant(30)});
        auto* hugging = new SizedView({20, 10});
        auto* weak = new SizedView({20, 10});
        // This view matches the hugging one except for the priority of 249 in both directions, so
        // the difference between their expected sizes comes from that alone.
        weak->setContentHuggingPriority(NSLayoutConstraint::Priority(249), LayoutView::Orientation::vertical);
        weak->setContentHuggingPriority(NSLayoutConstraint::Priority(249), LayoutView::Orientation::horizontal);
        for (NSView* view : {open, static_cast<NSView*>(hugging), static_cast<NSView*>(weak)})
            stack->addArrangedSubview(view);
        layOut(*stack, CGRect(0, 0, 200, 100));

        // Across: the height of a row less the top and bottom insets, the width of a column less the sides.
        auto across = [row](NSView* view) { return row ? view->frame().size.height : view->frame().size.width; };
        // For a row this is 94, for a column 192. These are also the sides of the inner rectangle
        // below, which starts at the left and top insets.
        CGFloat span = row ? 100 - 2 - 4 : 200 - 3 - 5;
        CGFloat intrinsic = row ? 10 : 20;
        EXPECT_EQ(across(hugging), intrinsic) << "hugs its size";
        EXPECT_EQ(across(weak), c.stretches ? span : intrinsic);
        // Gravity areas do not pull views across, and the open view has no height of its own to
        // fall back on, so there is no value to expect for it.
        if (!c.stretches) continue;
        EXPECT_EQ(across(open), span);
        CGRect inner(3, 2, 200 - 8, 100 - 6);
        for (NSView* view : {open, static_cast<NSView*>(hugging), static_cast<NSView*>(weak)})
            EXPECT_TRUE(inner.contains(view->frame())) << toString(view->frame());
    }
}
