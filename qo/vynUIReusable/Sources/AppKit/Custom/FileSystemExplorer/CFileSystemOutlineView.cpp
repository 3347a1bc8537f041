/*
 * Handles the mouse, key and context-menu events of an outline. A menu request asks the provider
 * for a menu and records a rectangle for each run of rows it acts on; an overlay subview draws
 * them until the menu closes, another menu is requested or a mouse press has been handled. Key
 * presses unlock the name fields before the base class sees the key, while the first-responder
 * check turns mouse presses away from them. The rectangles are kept in the outline's coordinates,
 * and the overlay converts them to its own.
 */
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/CFileSystemOutlineView.h"

#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/CFileSystemItemCellView.h"

#include "vynFoundationExtensions/ArrayExtensions.h"

#include "AppKit/NSBezierPath.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSWindow.h"

#include <algorithm>

namespace qo {

namespace {

constexpr unsigned short tabKeyCode = 48;

bool isMouseDown(const NSEvent& event)
{
    using Type = NSEvent::EventType;
    Type type = event.type();
    return type == Type::leftMouseDown || type == Type::rightMouseDown || type == Type::otherMouseDown;
}

// Lies over the framed rows, above their row views; clicks on it go on to the outline, its next responder.
class ContextMenuIndicatorsView : public NSView {
public:
    // Keeps a plain reference, so the overlay must not outlive the outline it is a subview of.
    explicit ContextMenuIndicatorsView(const CFileSystemOutlineView& outline) : outline_(outline) {}
    bool isFlipped() const override { return true; }
    void drawRect(const CGRect&) override
    {
        for (const CGRect& rect : outline_.contextMenuIndicatorsRects()) {
            // A stroke is centred on its path, so 0.75 of the 1.5 width falls outside it. The
            // inset puts the outer edge of the frame on the edge of the rectangle: a row of 100 by
            // 20 gives a path of 98.5 by 18.5.
            auto path = NSBezierPath::bezierPathWithRect(convertRectFromView(rect, &outline_).insetBy(0.75, 0.75));
            path->setLineWidth(1.5);
            NSColor::magentaColor()->setStroke();
            path->stroke();
        }
    }

private:
    const CFileSystemOutlineView& outline_;
};

}  // namespace

PFileSystemOutlineViewMenuProvider* CFileSystemOutlineView::menuProvider() const
{
    // The raw pointer cannot tell that its object is gone, so the weak reference is asked first.
    return menuProviderObject_ ? menuProvider_ : nullptr;
}

void CFileSystemOutlineView::setMenuProvider(PFileSystemOutlineViewMenuProvider* provider)
{
    menuProvider_ = provider;
    // Only a provider that is also an NSObject can be watched this way; with any other,
    // menuProvider() returns null.
    menuProviderObject_ = dynamic_cast<NSObject*>(provider);
}

void CFileSystemOutlineView::enableNameEditingInSelectedRow()
{
    if (numberOfSelectedRows() != 1) return;
    NSTableRowView* rowView = rowViewAtRow(selectedRow(), false);
    if (!rowView) return;
    // Columns with no view or another kind of view are skipped by the cast. Each field locks
    // itself again when its editing ends.
    for (long column = 0; column < rowView->numberOfColumns(); ++column)
        if (auto* cell = dynamic_cast<CFileSystemItemCellView*>(rowView->viewAtColumn(column)))
            cell->textField().shouldAcceptFirstResponder = true;
}

void CFileSystemOutlineView::clearContextMenuIndicators()
{
    if (contextMenuIndicatorsRects_.empty()) return;
    // The areas have to be marked before the list is cleared, as they are known only from it.
    for (const CGRect& rect : contextMenuIndicatorsRects_) setNeedsDisplayInRect(rect);
    contextMenuIndicatorsRects_.clear();
    updateIndicatorsView();
}

std::shared_ptr<NSMenu> CFileSystemOutlineView::menuForEvent(const NSEvent& event)
{
    // Comes before the early returns, so a click that yields no menu leaves no frames of an
    // earlier one.
    clearContextMenuIndicators();
    CGPoint point = convertPointFromView(event.locationInWindow(), nullptr);
    long row = rowAtPoint(point);
    long column = columnAtPoint(point);
    std::vector<long> selectedRows;
    for (std::uint64_t selected : selectedRowIndexes()) selectedRows.push_back(long(selected));

    PFileSystemOutlineViewMenuProvider* provider = menuProvider();
    if (!provider) return nullptr;
    std::shared_ptr<NSMenu> menu = provider->menu(SCellLocation{column, row}, selectedRows);
    if (!menu) return nullptr;

    // A click inside the selection frames all of it: with rows 2, 3, 4 and 7 selected, a click on
    // row 3 gives one frame from 2 to 4 and another around 7. The rows of a run touch, so joining
    // the first and last rectangle covers those between. A click on unselected row 5 frames row 5
    // alone.
    if (std::find(selectedRows.begin(), selectedRows.end(), row) != selectedRows.end()) {
        for (const std::vector<long>& run : consecutiveRuns(selectedRows))
            contextMenuIndicatorsRects_.push_back(run.size() == 1 ? rectOfRow(run.front())
                                                                  : rectOfRow(run.front()).unionWith(rectOfRow(run.back())));
    } else if (row >= 0 && column >= 0) {
        // A point outside the rows or columns has -1 for one of them and frames nothing, though
        // the menu is still returned.
        contextMenuIndicatorsRects_.push_back(rectOfRow(row));
    }
    for (const CGRect& rect : contextMenuIndicatorsRects_) setNeedsDisplayInRect(rect);
    updateIndicatorsView();
    return menu;
}

void CFileSystemOutlineView::didCloseMenu(NSMenu& menu, const NSEvent* event)
{
    C0OutlineView::didCloseMenu(menu, event);
    clearContextMenuIndicators();
}

void CFileSystemOutlineView::updateIndicatorsView()
{
    if (contextMenuIndicatorsRects_.empty()) {
        if (indicatorsView_) indicatorsView_->setHidden(true);
        return;
    }
    if (!indicatorsView_) indicatorsView_ = new ContextMenuIndicatorsView(*this);
    // Adding a view that is already a subview moves it to the top. Rows added while the overlay
    // was hidden would otherwise cover it.
    if (subviews().empty() || subviews().back() != indicatorsView_) addSubview(indicatorsView_);
    // The overlay spans the union of the rectangles, so frames around rows 2 to 4 and row 7 give
    // one overlay from row 2 to row 7; the rows between are covered but not framed.
    CGRect framed = contextMenuIndicatorsRects_.front();
    for (const CGRect& rect : contextMenuIndicatorsRects_) framed = framed.unionWith(rect);
    indicatorsView_->setFrame(framed);
    indicatorsView_->setHidden(false);
    indicatorsView_->setNeedsDisplay(true);
}

// Raising the overlay can bring control back here with the overlay itself as the view; the
// comparison with indicatorsView_ ends that recursion.
void CFileSystemOutlineView::didAddSubview(NSView* view)
{
    C0OutlineView::didAddSubview(view);
    // Rows that come while a menu is open stay below the frames.
    if (indicatorsView_ && view != indicatorsView_ && !indicatorsView_->isHidden()) addSubview(indicatorsView_);
}

void CFileSystemOutlineView::mouseDown(const NSEvent& event)
{
    // Handling the press in the base class can run other code that destroys the outline, so no
    // member may be touched until this reference is checked.
    NSWeakReference<CFileSystemOutlineView> self(this);
    C0OutlineView::mouseDown(event);
    if (!self) return;
    clearContextMenuIndicators();
    // The count must be exactly 2, so a third quick click, with a count of 3, does not fire again.
    if (!isMouseDown(event) || event.clickCount() != 2) return;
    CGPoint point = convertPointFromView(event.locationInWindow(), nullptr);
    // A double click on empty space fires as well, with -1 for the missing row or column;
    // listeners must expect that.
    onDoubleClick.fire(SCellLocation{columnAtPoint(point), rowAtPoint(point)});
}

void CFileSystemOutlineView::keyDown(const NSEvent& event)
{
    if (event.type() == NSEvent::EventType::keyDown && event.keyCode() == tabKeyCode) {
        if (NSWindow* w = window()) {
            if (event.modifierFlags() & NSEvent::ModifierFlags::shift) w->selectKeyViewPrecedingView(this);
            else w->selectKeyViewFollowingView(this);
        }
        // Tab ends here even without a window, so it neither unlocks a name field nor reaches the
        // base class.
        return;
    }
    // Has to precede the base call: a field still locked while the key is being handled would
    // refuse the focus.
    enableNameEditingInSelectedRow();
    C0OutlineView::keyDown(event);
}

// Only a mouse press on a name field overrides the base answer. A key event or no event keeps it,
// which leaves the way open for editing from the keyboard.
bool CFileSystemOutlineView::validateProposedFirstResponder(NSResponder* responder, const NSEvent* event)
{
    bool answer = C0OutlineView::validateProposedFirstResponder(responder, event);
    if (dynamic_cast<CFileSystemItemTextField*>(responder) && event && isMouseDown(*event)) return false;
    return answer;
}

void CFileSystemOutlineView::_handleDoubleAction() { onDoubleClick.fire(SCellLocation{clickedColumn(), clickedRow()}); }

}  // namespace qo
