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

TextViewController* controllerOf(const NSTabViewItem& item)
{
    return dynamic_cast<TextViewController*>(item.viewController().get());
}

// Null while the tab's preview is yet to be made.
SwiftPreviewView* madePreviewOf(const NSTabViewItem& item)
{
    TextViewController* controller = controllerOf(item);
    return controller ? dynamic_cast<SwiftPreviewView*>(controller->madeScrollView()) : nullptr;
}

// Whether the tab holds a Swift preview, made or yet to be made: the previews that tabs make for themselves
// are all Swift previews.
bool holdsPreview(const NSTabViewItem& item)
{
    TextViewController* controller = controllerOf(item);
    return controller && (!controller->madeScrollView() || madePreviewOf(item));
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
    if (!item || !holdsPreview(*item)) return nullptr;
    loadWaitingTab(std::size_t(index), true);
    return dynamic_cast<SwiftPreviewView*>(&controllerOf(*item)->scrollView());
}

SwiftPreviewView* FilesTabViewController::madePreviewView(long index) const
{
    NSTabViewItem* item = tabView().tabViewItemAtIndex(index);
    return item ? madePreviewOf(*item) : nullptr;
}

void FilesTabViewController::reload(TargetRuntime, const std::vector<GeneratorFile>& files)
{
    ++reloads_;
    waitingContents_.assign(files.size(), std::nullopt);
    waitingTabs_ = 0;
    while (tabViewItems().size() < files.size())
        addTabViewItem(NSTabViewItem::tabViewItemWithViewController(std::make_shared<TextViewController>(
            []() -> std::unique_ptr<SourceCodeView> { return qo::make<SwiftPreviewView>(); })));
    while (tabViewItems().size() > files.size()) removeTabViewItem(tabViewItems().back().get());
    for (std::size_t index = 0; index < files.size(); ++index) {
        NSTabViewItem& item = *tabViewItems()[index];
        item.setLabel(files[index].fileName);
        if (!holdsPreview(item)) continue;
        waitingContents_[index] = files[index].contents();
        if (madePreviewOf(item)) ++waitingTabs_;
    }
    // The first tab is the one shown; loading the rest took as long as generating the files.
    if (!files.empty()) loadWaitingTab(0, true);
    if (waitingTabs_ > 0) scheduleLoadingStep();
}

void FilesTabViewController::loadWaitingTab(std::size_t index, bool makes)
{
    if (index >= waitingContents_.size() || !waitingContents_[index]) return;
    NSTabViewItem& item = *tabViewItems()[index];
    SwiftPreviewView* view = madePreviewOf(item);
    const bool wasWaiting = view != nullptr;
    if (!view && makes) view = dynamic_cast<SwiftPreviewView*>(&controllerOf(item)->scrollView());
    if (!view) return;
    std::vector<SourceIdentityPtr> contents = std::move(*waitingContents_[index]);
    waitingContents_[index].reset();
    if (wasWaiting) --waitingTabs_;
    view->model()->load(std::move(contents));
    view->qor_setText(NSString(view->model()->code().string()));
}

void FilesTabViewController::loadWaitingTabs(std::chrono::steady_clock::time_point deadline)
{
    for (std::size_t index = 0; index < waitingContents_.size() && waitingTabs_ > 0; ++index) {
        if (!waitingContents_[index] || !madePreviewOf(*tabViewItems()[index])) continue;
        loadWaitingTab(index, false);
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

const SourceLines* FilesTabViewController::linesOf(std::size_t index, std::optional<SourceLines>& made)
{
    if (SwiftPreviewView* view = madePreviewOf(*tabViewItems()[index])) {
        loadWaitingTab(index, false);
        return &view->model()->lines();
    }
    if (!waitingContents_[index]) return nullptr;
    return &made.emplace(*waitingContents_[index]);
}

bool FilesTabViewController::highlight(const qo::Node& node, const std::string& attribute)
{
    for (long index = 0; index < long(tabViewItems().size()); ++index) {
        std::optional<SourceLines> made;
        const SourceLines* lines = linesOf(std::size_t(index), made);
        if (!lines) continue;
        const SwiftPreviewModel::Lines found = lines->locate(node, attribute);
        if (applyHighlight(index, found, !found.empty())) return true;
    }
    return false;
}

FilesTabViewController::Nodes FilesTabViewController::highlight(const Nodes& nodes)
{
    for (long index = 0; index < long(tabViewItems().size()); ++index) {
        std::pair<Nodes, SwiftPreviewModel::Lines> found;
        // No node is found in any file: a tab still waiting for its file need not take it to find none, as a
        // new XML text's empty selection would have every tab do.
        if (nodes.empty()) {
            if (!holdsPreview(*tabViewItems()[std::size_t(index)])) continue;
        } else {
            std::optional<SourceLines> made;
            const SourceLines* lines = linesOf(std::size_t(index), made);
            if (!lines) continue;
            found = lines->locate(nodes);
        }
        if (applyHighlight(index, found.second, !found.first.empty())) return std::move(found.first);
    }
    return {};
}

bool FilesTabViewController::applyHighlight(long index, const SwiftPreviewModel::Lines& lines, bool isMatch)
{
    NSTabViewItem& item = *tabViewItems()[std::size_t(index)];
    SwiftPreviewView* view = madePreviewOf(item);
    const bool onDisplay = view && isOnDisplay(item, *view);
    if (onDisplay) view->highlightLines(lines);
    // A tab without a preview has no bands to clear.
    else if (!isMatch && view) view->setPendingHighlightedLines(lines);
    if (!isMatch) return false;
    if (selectedTabViewItemIndex() != index) {
        setSelectedTabViewItemIndex(index);
        if (eventHandler) eventHandler(Event::located(index));
    }
    // A tab that has just come on display is laid out first, so that the scroll to the first line has the
    // view's size.
    if (!onDisplay) {
        tabView().layoutSubtreeIfNeeded();
        if (SwiftPreviewView* shown = previewView(index)) shown->highlightLines(lines);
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
    const long index = tabView.indexOfTabViewItem(item);
    if (index >= 0) loadWaitingTab(std::size_t(index), true);
}

void FilesTabViewController::tabViewDidSelectTabViewItem(NSTabView& tabView, NSTabViewItem* item)
{
    NSTabViewController::tabViewDidSelectTabViewItem(tabView, item);
    // The tab that came on display is laid out at once: nothing else asks the window for a layout pass, and
    // its views stayed unplaced, a bare pane, until the window's size changed.
    tabView.layoutSubtreeIfNeeded();
    SwiftPreviewView* view = item ? madePreviewOf(*item) : nullptr;
    if (!view || !view->pendingHighlightedLines()) return;
    SwiftPreviewModel::Lines lines = *view->pendingHighlightedLines();
    view->setPendingHighlightedLines(std::nullopt);
    view->highlightLines(lines);
}

}  // namespace ondrix
