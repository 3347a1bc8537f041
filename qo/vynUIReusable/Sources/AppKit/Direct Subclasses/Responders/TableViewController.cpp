/*
 * Wraps a table view in a scroll view that becomes the controller's view. The table is held here
 * until the scroll view is first asked for, then belongs to it, while a weak reference keeps it
 * reachable. Loading runs the hooks and ends with a reload.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableViewController.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/NSScrollView+Embedding.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableView.h"

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

TableViewController::TableViewController() : TableViewController(make<TableView>()) {}

TableViewController::TableViewController(std::unique_ptr<NSTableView> tableView)
    : tableView_(tableView.get()), heldTableView_(std::move(tableView))
{
}

ScrollView& TableViewController::scrollView()
{
    return scrollView_.get([this] {
        auto scroll = make<ScrollView>(CGRect(0, 0, 10, 10));
        // This moves the table out of its holder, so it can happen only once; later reads return
        // the scroll view already made.
        embed(*scroll, std::move(heldTableView_), QORDocumentEmbedingMode::byUsingAutoresizingMask);
        usingAutoLayout(*scroll);
        return scroll;
    });
}

void TableViewController::loadView()
{
    setView(&scrollView());
    scrollView_.release();
}

void TableViewController::viewDidLoad()
{
    WithLayoutGate::viewDidLoad();
    scrollView().setHasVerticalScroller(true);
    setupUI();
    setupLayout();
    setupDatasource();
    setupHandlers();
    setupDefaults();
    // Comes last, so the table asks a data source that `setupDatasource` has already installed.
    tableView().reloadData();
}

void TableViewController::viewDidAppear()
{
    WithLayoutGate::viewDidAppear();
    assertOnAmbiguityInSubviewsLayout(*view());
}

}  // namespace qo
