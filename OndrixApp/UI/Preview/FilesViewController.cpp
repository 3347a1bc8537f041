/*
 * Each generation run arrives through `show`, which gives the strip its tab items and the tab view
 * controller its contents from the same list, so that one index means the same file in both.
 * Clicks travel from the strip to the controller, and selections made by cross-highlighting travel
 * back, through two handlers that hold their targets weakly. The views are made on first use;
 * `setupUI` puts them under the root view before `setupLayout` can constrain them there.
 */
#include "OndrixAppUI/Preview/FilesViewController.h"

#include "OndrixAppUI/Preview/TabStripStyle.h"

#include "OndrixApp/AppLog.h"
#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUIExtensions/AppKit/Containers/NSSplitView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSViewController+Helpers.h"
#include "vynUIReusable/AppKit/Composites/Views/ViewsFactory.h"

namespace ondrix {

FilesViewController::~FilesViewController() { appLog()->traceDeinit(); }

FilesViewController::TabBar& FilesViewController::tabBarView()
{
    return tabBarView_.get([] { return qo::make<TabBar>(); });
}

qo::View& FilesViewController::separator()
{
    return separator_.get([] { return qo::ViewsFactory::horizontalLine(1.0, false, AppColor::separator()); });
}

qo::View& FilesViewController::containerView()
{
    return containerView_.get([] { return qo::make<qo::View>(); });
}

const std::shared_ptr<FilesTabViewController>& FilesViewController::tabViewController()
{
    if (!tabViewController_) tabViewController_ = std::make_shared<FilesTabViewController>();
    return tabViewController_;
}

void FilesViewController::show(TargetRuntime runtime, std::vector<GeneratorFile> files)
{
    // The argument is moved from here, so everything below reads `files_`.
    files_ = std::move(files);
    std::vector<FileTabBarItem> tabs;
    tabs.reserve(files_.size());
    for (const GeneratorFile& file : files_) tabs.push_back({file.objectID, file.fileName});
    tabBarView().setTabs(std::move(tabs));
    tabViewController()->reload(runtime, files_);
    // Without files there is no tab 0 to select.
    if (files_.empty()) return;
    // Tabs are reused between runs and could keep the last selection, so strip and controller are
    // both set back: if the third of three files was selected, both go from index 2 to 0.
    tabBarView().selectTab(0);
    tabViewController()->setSelectedTabViewItemIndex(0);
}

void FilesViewController::prepareForCollapse()
{
    // A tab whose controller does not implement the interface gives a null cast and is skipped.
    for (const auto& item : tabViewController()->tabViewItems())
        if (auto* collapsing = dynamic_cast<SplitViewCollapsing*>(item->viewController().get())) collapsing->prepareForCollapse();
}

void FilesViewController::restoreAfterExpand()
{
    for (const auto& item : tabViewController()->tabViewItems())
        if (auto* collapsing = dynamic_cast<SplitViewCollapsing*>(item->viewController().get())) collapsing->restoreAfterExpand();
}

void FilesViewController::setupUI()
{
    qo::View& root = rootView();
    TabBar& bar = tabBarView();
    // Called only so that the views exist before their holders add them to the root.
    containerView();
    separator();
    tabBarView_.addTo(root);
    containerView_.addTo(root);
    separator_.addTo(root);
    FilesTabViewController& tabs = *tabViewController();
    tabs.setTabStyle(NSTabViewControllerTabStyle::unspecified);
    qo::embed(*this, tabViewController(), &containerView());
    TabStripStyle::apply(bar);
}

void FilesViewController::setupLayout()
{
    using qo::LayoutConstraint;
    qo::activate(LayoutConstraint::constraintsForEachVisualFormat("|[*]|", 0, {},
                                                                  {&containerView(), &tabBarView(), &separator()}));
    // This list sets the order from top to bottom; the order in which `setupUI` added the views
    // does not matter here.
    qo::activate(LayoutConstraint::constraintsWithVisualFormat("V:|[*][*][*]|", 0, {},
                                                               {&tabBarView(), &separator(), &containerView()}));
}

void FilesViewController::setupHandlers()
{
    // Held weakly, so the strip's handler does not keep the controller alive, and a click after it
    // has gone does nothing.
    const std::weak_ptr<FilesTabViewController> tabs = tabViewController();
    tabBarView().eventHandler = [tabs](const TabBar::Event& event) {
        if (event.kind != TabBar::Event::Kind::select) return;
        if (auto controller = tabs.lock()) qo::selectTabViewItem(*controller, event.index);
    };
    const NSWeakReference<TabBar> bar(&tabBarView());
    tabViewController()->eventHandler = [bar](const FilesTabViewController::Event& event) {
        if (TabBar* strip = bar.get()) strip->selectTab(event.index);
    };
}

}  // namespace ondrix
