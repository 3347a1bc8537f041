#pragma once
// The outline control of the file-system explorer. Double clicks are reported as a cell location from
// mouse-down; Tab moves the keyboard focus out of the outline; a click never lets a name field take the
// focus, and any other key unlocks the name fields of the one selected row first, so renaming starts from
// the keyboard. Its context menu comes from its weak provider alone; while a menu is open, the rows it acts on
// are framed in magenta.

#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/PFileSystemOutlineViewMenuProvider.h"
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/SCellLocation.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0OutlineView.h"

#include "vynTypes/EventHandler.h"

#include <vector>

namespace qo {

class CFileSystemOutlineView : public C0OutlineView {
public:
    using C0OutlineView::C0OutlineView;

    EventHandler<SCellLocation> onDoubleClick;
    // Double clicks come from mouse-down alone; `_handleDoubleAction` is never the double action.
    static constexpr bool shouldHandleDoubleClickViaSystemAPI = false;

    // Held weakly: an object that is gone reads as none.
    PFileSystemOutlineViewMenuProvider* menuProvider() const;
    void setMenuProvider(PFileSystemOutlineViewMenuProvider* provider);

    const std::vector<CGRect>& contextMenuIndicatorsRects() const { return contextMenuIndicatorsRects_; }
    void setContextMenuIndicatorsRects(std::vector<CGRect> rects)
    {
        contextMenuIndicatorsRects_ = std::move(rects);
        updateIndicatorsView();
    }

    // With exactly one row selected, unlocks the name field of each item cell of that row's existing row view.
    virtual void enableNameEditingInSelectedRow();
    // Marks each framed rectangle for display and forgets them.
    virtual void clearContextMenuIndicators();

    // Asks the provider for the menu of the clicked cell and the selection, and frames the selection's runs
    // of rows when the clicked row is selected, or else the clicked row; none without a provider or a menu.
    std::shared_ptr<NSMenu> menuForEvent(const NSEvent& event) override;
    void didCloseMenu(NSMenu& menu, const NSEvent* event) override;

    void mouseDown(const NSEvent& event) override;
    void keyDown(const NSEvent& event) override;
    // No name field takes the focus from a mouse-down.
    bool validateProposedFirstResponder(NSResponder* responder, const NSEvent* event) override;
    // Fires `onDoubleClick` with the clicked column and row.
    void _handleDoubleAction();

protected:
    void didAddSubview(NSView* view) override;

private:
    // Row views cover the outline's own drawing, so the frames are drawn by a view above them, over the
    // framed rows alone: each rectangle inset by 0.75 and stroked 1.5 wide in magenta. Hidden without frames.
    void updateIndicatorsView();

    NSWeakReference<NSObject> menuProviderObject_;
    PFileSystemOutlineViewMenuProvider* menuProvider_ = nullptr;
    std::vector<CGRect> contextMenuIndicatorsRects_;
    NSView* indicatorsView_ = nullptr;
};

}  // namespace qo
