/*
 * Splits the window's content view into a title-bar strip and a content area below it, with the
 * strip starting where the standard buttons end. Both containers are made on first use and held
 * here until set-up hands them to the content view; after that they are reached through weak
 * references. Set-up and the full-screen callbacks share one leading constraint and move only its
 * constant.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/FullContentWindowController.h"

#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSViewController+Helpers.h"

namespace qo {

View& FullContentWindowController::Container::get()
{
    if (View* view = watched.get()) return *view;
    // Reached on the first read, or after the earlier view was destroyed; a view made then belongs
    // to no superview yet.
    held = make<View>();
    watched = held.get();
    return *held;
}

FullContentWindowController::FullContentWindowController(const CGRect& contentRect, CGFloat titleBarHeight,
                                                         std::optional<CGFloat> titleBarLeadingOffset)
    : FullContentWindowController(
          std::make_shared<FullContentWindow>(contentRect, titleBarHeight, titleBarLeadingOffset),
          std::make_shared<ViewController>())
{
}

// The base is initialised first and gets copies, so the parameters are still full when the members
// move from them.
FullContentWindowController::FullContentWindowController(std::shared_ptr<FullContentWindow> window,
                                                         std::shared_ptr<ViewController> viewController)
    : WindowController(window, viewController),
      fullContentWindow_(std::move(window)),
      fullContentViewController_(std::move(viewController))
{
}

FullContentWindowController::~FullContentWindowController()
{
    // The window is shared and can outlive the controller. A different delegate set in the
    // meantime stays.
    if (fullContentWindow_->delegate() == this) fullContentWindow_->setDelegate(nullptr);
}

View& FullContentWindowController::titleBarContentContainer() { return titleBarContentContainer_.get(); }

View& FullContentWindowController::contentContainer() { return contentContainer_.get(); }

const std::shared_ptr<NSLayoutConstraint>& FullContentWindowController::titleOffsetConstraint()
{
    // Kept after the first call, because later changes of the constant must reach the very
    // constraint that was activated.
    if (!titleOffsetConstraint_)
        titleOffsetConstraint_ = LayoutConstraint::sameAttribute(
            titleBarContentContainer(), *fullContentViewController_->view(), NSLayoutConstraint::Attribute::leading);
    return titleOffsetConstraint_;
}

void FullContentWindowController::embedInTitleBar(const std::shared_ptr<NSViewController>& child)
{
    embed(*fullContentViewController_, child, &titleBarContentContainer());
}

void FullContentWindowController::embedContent(const std::shared_ptr<NSViewController>& child)
{
    embed(*fullContentViewController_, child, &contentContainer());
}

void FullContentWindowController::setup()
{
    WindowController::setup();
    fullContentWindow_->setDelegate(this);
    layoutContainers();
}

void FullContentWindowController::layoutContainers()
{
    NSView& view = *fullContentViewController_->view();
    // Both references are taken before the release below empties the holders.
    View& titleBar = titleBarContentContainer();
    View& content = contentContainer();
    // The view owns them from here on.
    addSubviews(view, titleBarContentContainer_.held.release(), contentContainer_.held.release());

    // Without buttons this is zero, so the strip gets no height and starts at the leading edge.
    CGRect buttons = fullContentWindow_->buttonsFrame();
    activate(LayoutConstraint::constraintsWithVisualFormat("V:|[*][*]|", 0, {}, {&titleBar, &content}));
    activate(LayoutConstraintPin().horizontalEdges({&content}));
    activate(LayoutConstraintHeight().constraints({&titleBar}, NSLayoutConstraint::Relation::equal, 1,
                                                  buttons.size.height));
    // Pins the trailing edge alone; the leading edge belongs to the offset constraint.
    activate(LayoutConstraint::constraintsWithVisualFormat("[*]|", 0, {}, {&titleBar}));
    // Buttons from x 20 and 54 wide, for example, start the strip at 74.
    titleOffsetConstraint()->setConstant(buttons.maxX());
    activate(titleOffsetConstraint());
}

void FullContentWindowController::windowWillEnterFullScreen(NSWindow&)
{
    fullContentWindow_->titleBarAccessoryViewController()->setHidden(true);
    titleOffsetConstraint()->setConstant(0);
}

void FullContentWindowController::windowWillExitFullScreen(NSWindow&)
{
    fullContentWindow_->titleBarAccessoryViewController()->setHidden(false);
    // Measured again instead of restoring a remembered offset.
    titleOffsetConstraint()->setConstant(fullContentWindow_->buttonsFrame().maxX());
}

}  // namespace qo
