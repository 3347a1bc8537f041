#include "OndrixAppUI/Preview/FilesTabViewController.h"

#include "OndrixAppUI/Preview/Swift/SwiftPreviewView.h"
#include "OndrixAppUI/Preview/TextViewController.h"

#include "OndrixApp/AppLog.h"

#include "Dispatch/DispatchQueue.h"

#include "vynUIReusable/AppKit/Ladder/Make.h"

#include <memory>

namespace ondrix {

namespace {

// A step of tab loading: a few tabs, short enough for paints and input to come between two.
constexpr auto loadingStepDuration = std::chrono::milliseconds(4);
// Seconds before steps held back by the owner ask again.
constexpr double loadingRetryDelay = 0.05;

SwiftPreviewView* previewOf(const NSTabViewItem& item)
{
    auto* controller = dynamic_cast<TextViewController*>(item.viewController().get());
    return controller ? dynamic_cast<SwiftPreviewView*>(&controller->scrollView()) : nullptr;
}

// The tab view holds the tab's view, and that view the preview. The preview keeps its place in the tab's view
// while the tab view takes the tab's view out of the hierarchy, so its own superview does not tell.
bool isOnDisplay(const NSTabViewItem& item, const SwiftPreviewView& view)
{
    NSViewController& controller = *item.viewController();
    return view.superview() && controller.isViewLoaded() && controller.view()->superview();
}

}  // namespace

FilesTabViewController::~FilesTabViewController() { appLog()->traceDeinit(); }

SwiftPreviewView* FilesTabViewController::previewView(long index)
{
    NSTabViewItem* item = tabView().tabViewItemAtIndex(index);
    if (!item) return nullptr;
    loadWaitingTab(std::size_t(index));
    return previewOf(*item);
}

void FilesTabViewController::reload(TargetRuntime, const std::vector<GeneratorFile>& files)
{
    ++reloads_;
    waitingContents_.assign(files.size(), std::nullopt);
    waitingTabs_ = 0;
    while (tabViewItems().size() < files.size())
        addTabViewItem(NSTabViewItem::tabViewItemWithViewController(
            std::make_shared<TextViewController>(qo::make<SwiftPreviewView>())));
    while (tabViewItems().size() > files.size()) removeTabViewItem(tabViewItems().back().get());
    for (std::size_t index = 0; index < files.size(); ++index) {
        NSTabViewItem& item = *tabViewItems()[index];
        item.setLabel(files[index].fileName);
        if (!previewOf(item)) continue;
        waitingContents_[index] = files[index].contents;
        ++waitingTabs_;
    }
    // The first tab is the one shown; loading the rest took as long as generating the files.
    if (!files.empty()) loadWaitingTab(0);
    if (waitingTabs_ > 0) scheduleLoadingStep();
}

void FilesTabViewController::loadWaitingTab(std::size_t index)
{
    if (index >= waitingContents_.size() || !waitingContents_[index]) return;
    std::vector<SourceIdentityPtr> contents = std::move(*waitingContents_[index]);
    waitingContents_[index].reset();
    --waitingTabs_;
    SwiftPreviewView* view = previewOf(*tabViewItems()[index]);
    view->model()->load(std::move(contents));
    view->qor_setText(NSString(view->model()->code().string()));
}

void FilesTabViewController::loadWaitingTabs(std::chrono::steady_clock::time_point deadline)
{
    for (std::size_t index = 0; index < waitingContents_.size() && waitingTabs_ > 0; ++index) {
        if (!waitingContents_[index]) continue;
        loadWaitingTab(index);
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    if (waitingTabs_ > 0) scheduleLoadingStep();
}

void FilesTabViewController::scheduleLoadingStep(bool later)
{
    auto step = [weak = NSWeakReference<FilesTabViewController>(this), reload = reloads_] {
        FilesTabViewController* controller = weak.get();
        if (!controller || controller->reloads_ != reload) return;
        if (controller->mayLoadTabs && !controller->mayLoadTabs()) return controller->scheduleLoadingStep(true);
        controller->loadWaitingTabs(std::chrono::steady_clock::now() + loadingStepDuration);
    };
    if (later) DispatchQueue::main().asyncAfter(DispatchTime::now() + loadingRetryDelay, std::move(step));
    else DispatchQueue::main().async(std::move(step));
}

bool FilesTabViewController::highlight(const qo::Node& node, const std::string& attribute)
{
    for (long index = 0; index < long(tabViewItems().size()); ++index) {
        SwiftPreviewView* view = previewView(index);
        if (!view) continue;
        SwiftPreviewModel::Lines lines = view->model()->locate(node, attribute);
        if (applyHighlight(index, *view, lines, !lines.empty())) return true;
    }
    return false;
}

FilesTabViewController::Nodes FilesTabViewController::highlight(const Nodes& nodes)
{
    for (long index = 0; index < long(tabViewItems().size()); ++index) {
        // No node is found in any file: a tab still waiting for its file need not take it to find none, as a
        // new XML text's empty selection would have every tab do.
        SwiftPreviewView* view = nodes.empty() ? previewOf(*tabViewItems()[std::size_t(index)]) : previewView(index);
        if (!view) continue;
        auto [located, lines] = view->model()->locate(nodes);
        if (applyHighlight(index, *view, lines, !located.empty())) return located;
    }
    return {};
}

bool FilesTabViewController::applyHighlight(long index, SwiftPreviewView& view, const SwiftPreviewModel::Lines& lines,
                                            bool isMatch)
{
    const bool onDisplay = isOnDisplay(*tabViewItems()[std::size_t(index)], view);
    if (onDisplay) view.highlightLines(lines);
    else if (!isMatch) view.setPendingHighlightedLines(lines);
    if (!isMatch) return false;
    if (selectedTabViewItemIndex() != index) {
        setSelectedTabViewItemIndex(index);
        if (eventHandler) eventHandler(Event::located(index));
    }
    // A tab that has just come on display is laid out first, so that the scroll to the first line has the
    // view's size.
    if (!onDisplay) {
        tabView().layoutSubtreeIfNeeded();
        view.highlightLines(lines);
    }
    return true;
}

void FilesTabViewController::viewDidLoad()
{
    NSTabViewController::viewDidLoad();
    setTransitionOptions(NSTabViewControllerTransitionOptions::none);
}

void FilesTabViewController::tabViewWillSelectTabViewItem(NSTabView& tabView, NSTabViewItem* item)
{
    NSTabViewController::tabViewWillSelectTabViewItem(tabView, item);
    const auto& items = tabViewItems();
    for (std::size_t index = 0; index < items.size(); ++index)
        if (items[index].get() == item) loadWaitingTab(index);
}

void FilesTabViewController::tabViewDidSelectTabViewItem(NSTabView& tabView, NSTabViewItem* item)
{
    NSTabViewController::tabViewDidSelectTabViewItem(tabView, item);
    // The tab that came on display is laid out at once: nothing else asks the window for a layout pass, and
    // its views stayed unplaced, a bare pane, until the window's size changed.
    tabView.layoutSubtreeIfNeeded();
    SwiftPreviewView* view = item ? previewOf(*item) : nullptr;
    if (!view || !view->pendingHighlightedLines()) return;
    SwiftPreviewModel::Lines lines = *view->pendingHighlightedLines();
    view->setPendingHighlightedLines(std::nullopt);
    view->highlightLines(lines);
}

}  // namespace ondrix
