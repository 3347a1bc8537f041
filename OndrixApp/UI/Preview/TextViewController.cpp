/*
 * Makes or adopts a source view, places it in the root view and trades its trailing edge for a
 * fixed width during a collapse. Until loading, the controller owns the source view; afterwards
 * the root view does, and a weak reference still finds it. The constraints are made on demand and
 * kept, so that collapse and expansion switch the same ones.
 */
#include "OndrixAppUI/Preview/TextViewController.h"

#include "OndrixApp/AppLog.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"

#include <utility>

namespace ondrix {

// The weak reference is declared before the owning pointer and so is set first, while the argument
// still holds the view; the other order would leave it null.
TextViewController::TextViewController(std::unique_ptr<SourceCodeView> scrollView)
    : scrollView_(scrollView.get()), heldScrollView_(std::move(scrollView))
{
}

TextViewController::TextViewController(ScrollViewMaker make) : makeScrollView_(std::move(make)) {}

SourceCodeView& TextViewController::scrollView()
{
    if (!scrollView_.get() && makeScrollView_) {
        // The maker is emptied before it is called, so it runs at most once and what it captured
        // is let go afterwards.
        heldScrollView_ = std::exchange(makeScrollView_, nullptr)();
        scrollView_ = heldScrollView_.get();
    }
    return *scrollView_.get();
}

TextViewController::~TextViewController() { appLog()->traceDeinit(); }

const std::shared_ptr<NSLayoutConstraint>& TextViewController::scrollViewTopAnchor()
{
    if (!top_) top_ = rootView().topAnchor().constraintEqualToAnchor(scrollView().topAnchor());
    return top_;
}

const std::shared_ptr<NSLayoutConstraint>& TextViewController::scrollViewBottomAnchor()
{
    if (!bottom_) bottom_ = rootView().bottomAnchor().constraintEqualToAnchor(scrollView().bottomAnchor());
    return bottom_;
}

const std::shared_ptr<NSLayoutConstraint>& TextViewController::scrollViewLeadingAnchor()
{
    if (!leading_) leading_ = rootView().leadingAnchor().constraintEqualToAnchor(scrollView().leadingAnchor());
    return leading_;
}

const std::shared_ptr<NSLayoutConstraint>& TextViewController::scrollViewTrailingAnchor()
{
    if (!trailing_) trailing_ = rootView().trailingAnchor().constraintEqualToAnchor(scrollView().trailingAnchor());
    return trailing_;
}

const std::shared_ptr<NSLayoutConstraint>& TextViewController::scrollViewWidthConstraint()
{
    if (!width_) width_ = scrollView().widthAnchor().constraintEqualToConstant(0);
    return width_;
}

void TextViewController::loadView()
{
    ViewController::loadView();
    qo::View& root = rootView();
    scrollView();
    // The view must be in the root before the edges below are activated, as constraints need a
    // common ancestor.
    root.addSubview(heldScrollView_.release());
    OverlayMenuView& menu = scrollView().addMenuViewTo(root);
    qo::activate({scrollViewTopAnchor(), scrollViewBottomAnchor(), scrollViewLeadingAnchor(), scrollViewTrailingAnchor()});
    // Both keep the menu inside the pane: in a root 500 points wide its trailing edge lies at 492.
    qo::activate({root.trailingAnchor().constraintEqualToAnchor(menu.trailingAnchor(), 8),
                  menu.bottomAnchor().constraintEqualToAnchor(root.bottomAnchor(), -8)});
}

void TextViewController::prepareForCollapse()
{
    // Asks without making the view, which a call to scrollView() would do.
    if (!madeScrollView()) return;
    // The edges relate the scroll view to the root view, which holds it only once loaded.
    view();
    scrollViewTrailingAnchor()->setActive(false);
    // The current width is set before activation, since the constraint is made with a constant of
    // 0.
    scrollViewWidthConstraint()->setConstant(scrollView().bounds().size.width);
    scrollViewWidthConstraint()->setActive(true);
}

void TextViewController::restoreAfterExpand()
{
    if (!madeScrollView()) return;
    view();
    scrollViewTrailingAnchor()->setActive(true);
    scrollViewWidthConstraint()->setActive(false);
    scrollViewWidthConstraint()->setConstant(0);
}

}  // namespace ondrix
