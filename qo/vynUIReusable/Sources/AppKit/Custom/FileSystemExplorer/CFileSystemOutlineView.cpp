#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/CFileSystemOutlineView.h"

#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/CFileSystemItemCellView.h"

#include "AppKitQt/NSWindow.h"

namespace qo {

namespace {

constexpr unsigned short tabKeyCode = 48;

bool isMouseDown(const NSEvent& event)
{
    using Type = NSEvent::EventType;
    Type type = event.type();
    return type == Type::leftMouseDown || type == Type::rightMouseDown || type == Type::otherMouseDown;
}

}  // namespace

PFileSystemOutlineViewMenuProvider* CFileSystemOutlineView::menuProvider() const
{
    return menuProviderObject_ ? menuProvider_ : nullptr;
}

void CFileSystemOutlineView::setMenuProvider(PFileSystemOutlineViewMenuProvider* provider)
{
    menuProvider_ = provider;
    menuProviderObject_ = dynamic_cast<NSObject*>(provider);
}

void CFileSystemOutlineView::enableNameEditingInSelectedRow()
{
    if (numberOfSelectedRows() != 1) return;
    NSTableRowView* rowView = rowViewAtRow(selectedRow(), false);
    if (!rowView) return;
    for (long column = 0; column < rowView->numberOfColumns(); ++column)
        if (auto* cell = dynamic_cast<CFileSystemItemCellView*>(rowView->viewAtColumn(column)))
            cell->textField().shouldAcceptFirstResponder = true;
}

void CFileSystemOutlineView::clearContextMenuIndicators()
{
    if (contextMenuIndicatorsRects_.empty()) return;
    for (const CGRect& rect : contextMenuIndicatorsRects_) setNeedsDisplayInRect(rect);
    contextMenuIndicatorsRects_.clear();
}

void CFileSystemOutlineView::mouseDown(const NSEvent& event)
{
    NSWeakReference<CFileSystemOutlineView> self(this);
    C0OutlineView::mouseDown(event);
    if (!self) return;
    clearContextMenuIndicators();
    if (!isMouseDown(event) || event.clickCount() != 2) return;
    CGPoint point = convertPointFromView(event.locationInWindow(), nullptr);
    onDoubleClick.fire(SCellLocation{columnAtPoint(point), rowAtPoint(point)});
}

void CFileSystemOutlineView::keyDown(const NSEvent& event)
{
    if (event.type() == NSEvent::EventType::keyDown && event.keyCode() == tabKeyCode) {
        if (NSWindow* w = window()) {
            if (event.modifierFlags() & NSEvent::ModifierFlags::shift) w->selectKeyViewPrecedingView(this);
            else w->selectKeyViewFollowingView(this);
        }
        return;
    }
    enableNameEditingInSelectedRow();
    C0OutlineView::keyDown(event);
}

bool CFileSystemOutlineView::validateProposedFirstResponder(NSResponder* responder, const NSEvent* event)
{
    bool answer = C0OutlineView::validateProposedFirstResponder(responder, event);
    if (dynamic_cast<CFileSystemItemTextField*>(responder) && event && isMouseDown(*event)) return false;
    return answer;
}

void CFileSystemOutlineView::_handleDoubleAction() { onDoubleClick.fire(SCellLocation{clickedColumn(), clickedRow()}); }

}  // namespace qo
