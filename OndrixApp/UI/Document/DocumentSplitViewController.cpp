/*
 * Arranges two panes, stacked or side by side, and governs their sizes through constraints made on
 * first use. Setup activates the four minimums; applyOrientation() gives them their real values
 * and switches on the one equality that suits the direction. toggle() loosens constraints where a
 * collapse needs it, animates the split view item and settles the constraints in the completion.
 * Changes to the minimums end in minimumsDidChange(), or the split view would keep a stale minimum
 * of its own.
 */
#include "OndrixAppUI/Document/DocumentSplitViewController.h"

#include "OndrixApp/AppLog.h"
#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynTypes/AppId.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUIExtensions/AppKit/Containers/NSSplitView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSAnimationContext+Implicit.h"

#include "QuartzCore/CAAnimation.h"

namespace ondrix {

namespace {

constexpr CGFloat initialMinimum = 100;

struct Minimums {
    CGFloat width;
    CGFloat height;
};

// Side by side the widths add up, 300 + 300 and 1 for the divider, giving 601 × 400; stacked the
// heights do, 200 + 200 + 1, giving 600 × 401. The overall minimum thus hardly changes with the
// orientation.
Minimums minimums(bool isVertical) { return isVertical ? Minimums{300, 400} : Minimums{600, 200}; }

}  // namespace

DocumentSplitViewController::DocumentSplitViewController()
    : splitViewAutosaveName_(qo::AppId::shared()->key("restoration", "splitView"))
{
    addSplitViewItem(xib().item());
    addSplitViewItem(files().item());
}

DocumentSplitViewController::~DocumentSplitViewController() { appLog()->traceDeinit(); }

XibStack& DocumentSplitViewController::xib()
{
    if (!xib_) xib_ = std::make_unique<XibStack>();
    return *xib_;
}

FilesStack& DocumentSplitViewController::files()
{
    if (!files_) files_ = std::make_unique<FilesStack>();
    return *files_;
}

// Left stands for the XML pane and right for the files pane in either orientation; stacked, they
// are top and bottom.
const std::shared_ptr<NSLayoutConstraint>& DocumentSplitViewController::viewLeftWidth()
{
    if (!viewLeftWidth_) viewLeftWidth_ = xib().view().widthAnchor().constraintGreaterThanOrEqualToConstant(initialMinimum);
    return viewLeftWidth_;
}

const std::shared_ptr<NSLayoutConstraint>& DocumentSplitViewController::viewRightWidth()
{
    if (!viewRightWidth_)
        viewRightWidth_ = files().viewController()->view()->widthAnchor().constraintGreaterThanOrEqualToConstant(initialMinimum);
    return viewRightWidth_;
}

const std::shared_ptr<NSLayoutConstraint>& DocumentSplitViewController::viewLeftHeight()
{
    if (!viewLeftHeight_) viewLeftHeight_ = xib().view().heightAnchor().constraintGreaterThanOrEqualToConstant(initialMinimum);
    return viewLeftHeight_;
}

const std::shared_ptr<NSLayoutConstraint>& DocumentSplitViewController::viewRightHeight()
{
    if (!viewRightHeight_)
        viewRightHeight_ = files().viewController()->view()->heightAnchor().constraintGreaterThanOrEqualToConstant(initialMinimum);
    return viewRightHeight_;
}

// Relates the views of both panes, so it can be activated only once both are in the split view's
// hierarchy.
const std::shared_ptr<NSLayoutConstraint>& DocumentSplitViewController::equalHeight()
{
    if (!equalHeight_)
        equalHeight_ = xib().view().heightAnchor().constraintEqualToAnchor(files().viewController()->view()->heightAnchor(), 1, 0);
    return equalHeight_;
}

const std::shared_ptr<NSLayoutConstraint>& DocumentSplitViewController::equalWidth()
{
    if (!equalWidth_)
        equalWidth_ = xib().view().widthAnchor().constraintEqualToAnchor(files().viewController()->view()->widthAnchor(), 1, 0);
    return equalWidth_;
}

void DocumentSplitViewController::setupUI()
{
    for (NSSplitViewItem* item : {xib().item().get(), files().item().get()}) {
        item->setCanCollapse(true);
        item->setPreferredThicknessFraction(0.5);
    }
    qo::SplitView& split = content().splitView();
    split.setVertical(true);
    split.setDividerStyle(NSSplitViewDividerStyle::thin);
    split.setDividerThickness(1.0);
    split.setDividerColor(appSeparator());
}

void DocumentSplitViewController::setupLayout()
{
    qo::activate({viewLeftWidth(), viewLeftHeight(), viewRightWidth(), viewRightHeight()});
    minimumsDidChange();
}

// The split view's own minimum follows its panes'.
void DocumentSplitViewController::minimumsDidChange() { content().splitView().invalidateIntrinsicContentSize(); }

void DocumentSplitViewController::setupDefaults() { applyOrientation(false); }

void DocumentSplitViewController::applyOrientation(bool isVertical)
{
    content().splitView().setVertical(isVertical);
    // Just one equality is left active, the one across the divider's direction of travel; the
    // other would pin the divider to the middle.
    equalHeight()->setActive(isVertical);
    equalWidth()->setActive(!isVertical);
    const Minimums minimum = minimums(isVertical);
    for (const auto* width : {&viewLeftWidth(), &viewRightWidth()}) (*width)->setConstant(minimum.width);
    for (const auto* height : {&viewLeftHeight(), &viewRightHeight()}) (*height)->setConstant(minimum.height);
    minimumsDidChange();
}

void DocumentSplitViewController::viewWillFirstTimeAppear()
{
    qo::SplitView& split = content().splitView();
    qo::setPosition(split, 0.5, 0);
    split.setAutosaveName(splitViewAutosaveName_);
}

NSSplitViewItem& DocumentSplitViewController::item(DocumentViewID pane)
{
    return pane == DocumentViewID::xib ? *xib().item() : *files().item();
}

SplitViewCollapsing& DocumentSplitViewController::collapsing(DocumentViewID pane)
{
    if (pane == DocumentViewID::xib) return *xib().viewController();
    return *files().viewController();
}

void DocumentSplitViewController::toggle(DocumentViewID pane)
{
    const DocumentViewID other = pane == DocumentViewID::xib ? DocumentViewID::files : DocumentViewID::xib;
    // With the other pane collapsed this one is all that shows, and collapsing it would leave the
    // split view empty.
    if (item(other).isCollapsed()) return;
    NSSplitViewItem& target = item(pane);
    const bool wasCollapsed = target.isCollapsed();
    const bool isVertical = content().splitView().isVertical();
    const bool isXib = pane == DocumentViewID::xib;
    // The minimum along the axis that shrinks: side by side, the files pane gives
    // viewRightWidth(), which is 300. The copied pointer keeps the constraint alive for the
    // completion.
    const std::shared_ptr<NSLayoutConstraint> minimum =
        isVertical ? (isXib ? viewLeftWidth() : viewRightWidth()) : (isXib ? viewLeftHeight() : viewRightHeight());

    // An expansion gets its equality back before the pane grows; a side-by-side collapse needs the
    // 300 minimum gone first, as it would hold the pane open.
    if (wasCollapsed) {
        equalHeight()->setActive(isVertical);
        equalWidth()->setActive(!isVertical);
    } else if (isVertical) {
        collapsing(pane).prepareForCollapse();
        minimum->setActive(false);
        minimumsDidChange();
    }
    auto animation = std::make_shared<CABasicAnimation>();
    animation->setDuration(toggleDuration);
    // animator() looks the animation up under the property's name, so the key must stay
    // "collapsed".
    target.setAnimations({{"collapsed", animation}});

    const NSWeakReference<DocumentSplitViewController> weak(this);
    qo::AnimationContext::implicitAnimations().run(
        toggleDuration, [&target] { target.animator().setCollapsed(!target.isCollapsed()); },
        [weak, pane, wasCollapsed, isVertical, minimum] {
            DocumentSplitViewController* controller = weak.get();
            if (!controller) return;
            if (!wasCollapsed) {
                // A collapsed pane has no size worth matching, and an equality left active could
                // pull the visible pane toward it.
                controller->equalHeight()->setActive(false);
                controller->equalWidth()->setActive(false);
            } else if (isVertical) {
                // Pairs with prepareForCollapse() above. The minimum returns only now, as it could
                // not be met while the pane was still growing.
                controller->collapsing(pane).restoreAfterExpand();
                minimum->setActive(true);
                controller->minimumsDidChange();
            }
        });
}

}  // namespace ondrix
