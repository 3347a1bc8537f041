#pragma once
// Hosts one source view with its floating menu 8 points in from the pane's right and bottom edges, and keeps the
// view's width while the split view collapses the pane, so that the text is clipped rather than laid out again.
// The source view may be made only when first needed, so that a controller never shown holds no text view.
#include "OndrixAppUI/Preview/SourceCodeView.h"
#include "OndrixAppUI/Preview/SplitViewCollapsing.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"

#include "AppKit/Layout/NSLayoutConstraint.h"

#include <functional>
#include <memory>

namespace ondrix {

class TextViewController : public qo::ViewController, public SplitViewCollapsing {
public:
    using ScrollViewMaker = std::function<std::unique_ptr<SourceCodeView>()>;

    explicit TextViewController(std::unique_ptr<SourceCodeView> scrollView);
    // The scroll view is made by `make` when first needed: when the view loads or `scrollView()` is asked for.
    explicit TextViewController(ScrollViewMaker make);
    ~TextViewController() override;

    // Made now if it was not yet.
    SourceCodeView& scrollView();
    // Null while it is yet to be made.
    SourceCodeView* madeScrollView() const { return scrollView_.get(); }

    // Each made on first use: the root view's edge equal to the scroll view's; the width starts at 0, inactive.
    const std::shared_ptr<NSLayoutConstraint>& scrollViewTopAnchor();
    const std::shared_ptr<NSLayoutConstraint>& scrollViewBottomAnchor();
    const std::shared_ptr<NSLayoutConstraint>& scrollViewLeadingAnchor();
    const std::shared_ptr<NSLayoutConstraint>& scrollViewTrailingAnchor();
    const std::shared_ptr<NSLayoutConstraint>& scrollViewWidthConstraint();

    // The trailing edge lets go and the width holds at the current one. Both load the view first; while the
    // scroll view is yet to be made there is no text to keep, and both do nothing.
    void prepareForCollapse() override;
    // The trailing edge holds again; the width constraint ends inactive at 0.
    void restoreAfterExpand() override;

    // The scroll view and then its menu join the root view, pinned.
    void loadView() override;

private:
    NSWeakReference<SourceCodeView> scrollView_;
    // Until the root view takes it.
    std::unique_ptr<SourceCodeView> heldScrollView_;
    // Until the scroll view is made.
    ScrollViewMaker makeScrollView_;
    std::shared_ptr<NSLayoutConstraint> top_;
    std::shared_ptr<NSLayoutConstraint> bottom_;
    std::shared_ptr<NSLayoutConstraint> leading_;
    std::shared_ptr<NSLayoutConstraint> trailing_;
    std::shared_ptr<NSLayoutConstraint> width_;
};

}  // namespace ondrix
