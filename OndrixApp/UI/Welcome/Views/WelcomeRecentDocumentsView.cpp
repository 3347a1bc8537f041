/*
 * Lists document URLs in a one-column table and reports the user's choices through eventHandler.
 * The table pulls its row count and row views from recentDocumentsURLs_, while a selection is
 * turned into an event and cleared at once. The foot row lies over the bottom of the scroll view
 * and sends its own event. setupUI has to run before setupLayout and setupHandlers, and layout
 * keeps the space under the list equal to the foot row's height, less one pixel.
 */
#include "OndrixAppUI/Welcome/Views/WelcomeRecentDocumentsView.h"

#include "OndrixAppUI/Welcome/Views/WelcomeRecentDocumentsItemView.h"

#include "OndrixApp/AppLog.h"
#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynFoundationExtensions/PlatformColor.h"
#include "vynUI/DynamicColor.h"
#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Collections/NSOutlineView+Rows.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/NSScrollView+Embedding.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableRowView.h"

#include "AppKitQt/NSTrackingArea.h"

namespace ondrix {

namespace {

// Names the column in setupUI and is compared again in viewForTableColumn, so both must use this
// constant.
const NSUserInterfaceItemIdentifier documentColumn("document");

const NSColor::Ptr& selectionColor()
{
    static const NSColor::Ptr color =
        qo::DynamicColor(qo::PlatformColor::rgb023BA1(), qo::PlatformColor::rgb002E74()).dynamic();
    return color;
}

}  // namespace

qo::TableView& WelcomeRecentDocumentsView::tableView()
{
    return tableView_.get([] { return qo::make<qo::TableView>(); });
}

qo::ScrollView& WelcomeRecentDocumentsView::scrollView()
{
    // The scroll view takes ownership of the table, so the table is made first and then released
    // into it. tableView() goes on returning the same table.
    return scrollView_.get([this] {
        tableView();
        auto scroll = qo::makeScrollView<qo::ScrollView>(std::unique_ptr<NSView>(tableView_.release()));
        scroll->setTranslatesAutoresizingMaskIntoConstraints(false);
        // A scroller only while the list is longer than the view: none over an empty list.
        scroll->setAutohidesScrollers(true);
        return scroll;
    });
}

WelcomeRecentDocumentsOpenOtherView& WelcomeRecentDocumentsView::openOtherView()
{
    return openOtherView_.get([] {
        return qo::make<WelcomeRecentDocumentsOpenOtherView>(NSTrackingArea::Options::mouseEnteredAndExited |
                                                             NSTrackingArea::Options::activeInKeyWindow);
    });
}

void WelcomeRecentDocumentsView::setupUI()
{
    // The foot row is added after the scroll view so that it lies on top where the two overlap.
    scrollView();
    openOtherView();
    qo::addSubviews(*this, scrollView_.release(), openOtherView_.release());

    qo::TableView& table = tableView();
    auto column = std::make_shared<NSTableColumn>(documentColumn);
    // Together with the uniform style below, this makes the only column follow the table's width.
    column->setResizingMask(NSTableColumn::ResizingOptions::autoresizingMask);
    table.addTableColumn(column);
    table.setColumnAutoresizingStyle(NSTableView::ColumnAutoresizingStyle::uniform);
    table.setHeaderView(nullptr);
    qo::useAutomaticRowHeights(table, 52 + table.intercellSpacing().height);
    table.setBackgroundColor(appBackground().dynamic());
    table.setSelectionHighlightStyle(NSTableView::SelectionHighlightStyle::regular);
    table.setStyle(NSTableView::Style::fullWidth);

    scrollView().setDrawsBackground(false);
    // Automatic adjustment would overwrite the insets that layout sets.
    scrollView().setAutomaticallyAdjustsContentInsets(false);
}

void WelcomeRecentDocumentsView::setupLayout()
{
    qo::activate(qo::LayoutConstraintPin().edges({&scrollView()}));
    qo::activate(qo::LayoutConstraint::pin({&openOtherView()}, qo::LayoutConstraint::Border::bottom));
}

void WelcomeRecentDocumentsView::setupHandlers()
{
    tableView().setDelegate(this);
    tableView().setDataSource(this);
    // The foot row keeps this closure, so it holds the view weakly: a click that arrives after the
    // view is gone sends nothing.
    const NSWeakReference<WelcomeRecentDocumentsView> weak(this);
    openOtherView().onOpenDocument = [weak] {
        if (WelcomeRecentDocumentsView* view = weak.get()) view->send(Event::openDocument());
    };
}

void WelcomeRecentDocumentsView::layout()
{
    View::layout();
    // The inset lets the last document scroll clear of the foot row, except for one device pixel,
    // where its bottom edge meets the foot row's separator line. On a display with two pixels per
    // point, a foot row 40 points high gives 39.5. The base class lays out first, so that the
    // frame read here is current.
    const CGFloat bottom = openOtherView().frame().size.height - qo::pointsFromBacking(*this, 1).height;
    scrollView().setContentInsets(NSEdgeInsets{0, 0, bottom, 0});
}

long WelcomeRecentDocumentsView::numberOfRowsInTableView(NSTableView&) { return long(recentDocumentsURLs_.size()); }

NSView* WelcomeRecentDocumentsView::viewForTableColumn(NSTableView& table, NSTableColumn* column, long row)
{
    // The bounds check keeps a row number that no longer fits the list from reading past its end.
    if (!column || column->identifier() != documentColumn) return nullptr;
    if (row < 0 || row >= long(recentDocumentsURLs_.size())) return nullptr;
    auto* item = qo::makeReusableView<WelcomeRecentDocumentsItemView>(table);
    item->configure(recentDocumentsURLs_[std::size_t(row)]);
    return item;
}

NSTableRowView* WelcomeRecentDocumentsView::rowViewForRow(NSTableView& table, long)
{
    // The colours are set on each call because the row view may be a reused one.
    auto* rowView = qo::makeReusableView<qo::TableRowView>(table);
    rowView->setSeparatorColor(appSeparator());
    rowView->setSelectionColor(selectionColor());
    return rowView;
}

// Treats a selection as a click. Clearing it also lets the same document be chosen twice running,
// since clicking a row that is still selected causes no change notification.
void WelcomeRecentDocumentsView::tableViewSelectionDidChange(const NSNotification&)
{
    const long row = tableView().selectedRow();
    // With no selection the row is -1, so the nested call caused by deselectAll ends here and
    // sends no second event.
    if (row < 0 || row >= long(recentDocumentsURLs_.size())) return;
    // A copy, not a reference, so the URL stays valid if the handler changes the list.
    const URL url = recentDocumentsURLs_[std::size_t(row)];
    appLog()->verbose("Selected: " + url.absoluteString());
    // The row never stays selected; the change this makes comes back here with no selection.
    tableView().deselectAll();
    send(Event::documentDidSelected(url));
}

void WelcomeRecentDocumentsView::send(const Event& event) const
{
    // Without a handler the event is dropped.
    if (eventHandler) eventHandler(event);
}

}  // namespace ondrix
