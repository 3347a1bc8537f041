/*
 * Lays out the main window's content as a split view with a left pane and a main pane; the main
 * pane stacks the tab strip, a separator line and the container of the documents. The strip and
 * the tab view controller each keep their own list of tabs, and one index addresses both, so tabs
 * have to be removed and selected in both together. Events of the strip arrive in handle(), which
 * switches or closes a tab and reports the outcome through onSelectDocument, or through onClose
 * once no tab is left.
 */
#include "OndrixAppUI/Main/MainViewController.h"

#include "OndrixApp/AppLog.h"
#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynTypes/AppId.h"
#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUIExtensions/AppKit/Containers/NSSplitView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSViewController+Helpers.h"
#include "vynUIReusable/AppKit/Composites/Views/ViewsFactory.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

namespace ondrix {

MainViewController::MainViewController() : splitViewAutosaveName_(qo::AppId::shared()->key("restoration", "main-splitView"))
{
    appLog()->traceInit();
    implementAction("toggleSidebar", [this](NSObject*) { toggleSidebar(); });
}

MainViewController::~MainViewController()
{
    // Asks for the existing view, since splitView() would make one just for the teardown. The
    // delegate is cleared only while it is still this object.
    if (NSSplitView* split = splitView_.existing(); split && split->delegate() == this) split->setDelegate(nullptr);
    appLog()->traceDeinit();
}

DocumentsTabView& MainViewController::tabBarView()
{
    return tabBarView_.get([] { return qo::make<DocumentsTabView>(); });
}

qo::View& MainViewController::separator()
{
    return separator_.get([] { return qo::ViewsFactory::horizontalLine(1.0, false, AppColor::separator()); });
}

qo::View& MainViewController::containerView()
{
    return containerView_.get([] { return qo::make<qo::View>(); });
}

const std::shared_ptr<DocumentsTabViewController>& MainViewController::documentsTabViewController()
{
    if (!documentsTabViewController_) documentsTabViewController_ = std::make_shared<DocumentsTabViewController>();
    return documentsTabViewController_;
}

qo::C2SplitView& MainViewController::splitView()
{
    return splitView_.get([] {
        auto view = qo::make<qo::C2SplitView>();
        // The split view follows its parent by frame and resizing mask, which is why setupLayout()
        // has no constraints for it.
        qo::resizingWithSuperview(*view);
        return view;
    });
}

qo::C0View& MainViewController::splitLeftView()
{
    return splitLeftView_.get([] { return qo::make<qo::C0View>(); });
}

qo::C0View& MainViewController::splitMainView()
{
    return splitMainView_.get([] { return qo::make<qo::C0View>(); });
}

// Closes the tab and then settles the selection. With tabs A, B and C and C shown, closing index 0
// leaves C shown at index 1, and no selection is reported. Closing C itself at index 2 selects
// index 1 and reports B.
void MainViewController::closeDocument(long index)
{
    DocumentsTabViewController& tabs = *documentsTabViewController();
    // Has to be read before the removal, which can change the selected tab.
    const std::optional<URL> shown = selectedDocumentURL();
    tabBarView().removeTab(index);
    if (index >= 0 && index < long(tabs.tabViewItems().size()))
        tabs.removeTabViewItem(tabs.tabViewItems()[std::size_t(index)].get());
    if (tabs.tabViewItems().empty()) {
        // After the last tab only onClose fires; onSelectDocument is not called with an empty
        // value.
        onClose.fire();
        return;
    }
    // The closed tab may have stood before the shown one and moved it, so the document is looked
    // up again by its URL instead of by its old index.
    if (shown) {
        const auto& items = tabs.tabViewItems();
        for (std::size_t at = 0; at < items.size(); ++at)
            if (DocumentsTabViewController::documentURL(items[at].get()) == shown) {
                // The same document stays selected: nothing to report.
                selectTab(long(at));
                return;
            }
    }
    // The left neighbour takes over. Closing index 0 has none, so the tab that moved into position
    // 0 is selected.
    selectTab(index > 0 ? index - 1 : 0);
    onSelectDocument.fire(selectedDocumentURL());
}

void MainViewController::toggleSidebar() { appLog()->verbose("Toggle sidebar"); }

void MainViewController::setupUI()
{
    NSView& root = *view();
    qo::C2SplitView& split = splitView();
    splitView_.addTo(root);
    split.setFrame(root.bounds());
    // A vertical divider puts the panes side by side, and the order of adding them makes
    // splitLeftView() the left one.
    split.setVertical(true);
    split.setDividerStyle(NSSplitViewDividerStyle::thin);
    splitLeftView();
    qo::C0View& main = splitMainView();
    split.addArrangedSubview(splitLeftView_.release());
    split.addArrangedSubview(splitMainView_.release());

    // These calls make the views, so that addTo() has something to place in the main pane. The
    // container must be in place before the tab view controller is embedded in it.
    tabBarView();
    containerView();
    separator();
    tabBarView_.addTo(main);
    containerView_.addTo(main);
    separator_.addTo(main);
    qo::embed(*this, documentsTabViewController(), &containerView());
}

void MainViewController::setupLayout()
{
    using qo::LayoutConstraint;
    qo::activate(LayoutConstraint::constraintsForEachVisualFormat("|[*]|", 0, {},
                                                                  {&containerView(), &tabBarView(), &separator()}));
    // The views fill the placeholders in order, so this list sets the arrangement from top to
    // bottom: strip, line, documents, without gaps.
    qo::activate(LayoutConstraint::constraintsWithVisualFormat("V:|[*][*][*]|", 0, {},
                                                               {&tabBarView(), &separator(), &containerView()}));
}

void MainViewController::setupHandlers()
{
    qo::C2SplitView& split = splitView();
    split.setDelegate(this);
    const NSWeakReference<MainViewController> weak(this);
    // A position saved under the name, once the name is set, replaces the first one.
    split.onSetupDividers.set([weak] {
        MainViewController* controller = weak.get();
        if (!controller) return;
        // The root view took the window's size after the split view took its bounds, and a mask follows only
        // the changes that come after the split view's first layout pass.
        qo::C2SplitView& view = controller->splitView();
        view.setFrame(controller->view()->bounds());
        // Divider 0 is the one between the two panes. The frame is set first because the position
        // is measured inside it.
        view.setPosition(initialSidebarWidth, 0);
        view.setAutosaveName(controller->splitViewAutosaveName_);
    });
    tabBarView().eventHandler = [weak](const DocumentsTabView::Event& event) {
        if (MainViewController* controller = weak.get()) controller->handle(event);
    };
}

void MainViewController::handle(const DocumentsTabView::Event& event)
{
    using Kind = DocumentsTabView::Event::Kind;
    switch (event.kind) {
    case Kind::select:
        // Only the tab view controller is switched: the event came from the strip, and selectTab()
        // would address the strip again.
        qo::selectTabViewItem(*documentsTabViewController(), event.index);
        onSelectDocument.fire(event.item ? std::optional<URL>(event.item->id) : std::nullopt);
        return;
    case Kind::close: closeDocument(event.index); return;
    // Named instead of covered by a default, so that the compiler can warn when a new kind is not
    // handled.
    case Kind::leadingSupplementaryViewDidClicked:
    case Kind::trailingSupplementaryViewDidClicked: return;
    }
}

// Moves both the documents and the strip to the same index. It fires nothing, so a caller that
// changes the shown document has to report it, as closeDocument() does.
void MainViewController::selectTab(long index)
{
    qo::selectTabViewItem(*documentsTabViewController(), index);
    tabBarView().selectTab(index);
}

// Asks the tab view and not the strip, so the answer is the document on display; it is empty when
// no tab is selected or the tab holds no document.
std::optional<URL> MainViewController::selectedDocumentURL()
{
    return DocumentsTabViewController::documentURL(documentsTabViewController()->tabView().selectedTabViewItem());
}

}  // namespace ondrix
