#include "OndrixAppUI/Preview/FilesTabViewController.h"

#include "OndrixAppUI/Preview/Swift/SwiftPreviewView.h"
#include "OndrixAppUI/Preview/TextViewController.h"

#include "OndrixApp/AppLog.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Make.h"

#include <memory>

namespace ondrix {

namespace {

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

SwiftPreviewView* FilesTabViewController::previewView(long index) const
{
    NSTabViewItem* item = tabView().tabViewItemAtIndex(index);
    return item ? previewOf(*item) : nullptr;
}

void FilesTabViewController::reload(TargetRuntime, const std::vector<GeneratorFile>& files)
{
    while (tabViewItems().size() < files.size())
        addTabViewItem(NSTabViewItem::tabViewItemWithViewController(
            std::make_shared<TextViewController>(qo::make<SwiftPreviewView>())));
    while (tabViewItems().size() > files.size()) removeTabViewItem(tabViewItems().back().get());
    for (std::size_t index = 0; index < files.size(); ++index) {
        NSTabViewItem& item = *tabViewItems()[index];
        item.setLabel(files[index].fileName);
        SwiftPreviewView* view = previewOf(item);
        if (!view) continue;
        view->model()->load(files[index].contents);
        view->qor_setText(NSString(view->model()->code().string()));
    }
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
        SwiftPreviewView* view = previewView(index);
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

void FilesTabViewController::tabViewDidSelectTabViewItem(NSTabView& tabView, NSTabViewItem* item)
{
    NSTabViewController::tabViewDidSelectTabViewItem(tabView, item);
    SwiftPreviewView* view = item ? previewOf(*item) : nullptr;
    if (!view || !view->pendingHighlightedLines()) return;
    SwiftPreviewModel::Lines lines = *view->pendingHighlightedLines();
    view->setPendingHighlightedLines(std::nullopt);
    view->highlightLines(lines);
}

}  // namespace ondrix
