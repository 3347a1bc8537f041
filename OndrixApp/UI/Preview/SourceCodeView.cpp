/*
 * Equips the scroll view with its menu and its layout-manager delegate, both made on demand and
 * kept by this view until, for the menu, a superview takes over.
 */
#include "OndrixAppUI/Preview/SourceCodeView.h"

#include "OndrixApp/AppLog.h"

namespace ondrix {

// The layout manager holds its delegate weakly.
SourceCodeView::~SourceCodeView() { appLog()->traceDeinit(); }

OverlayMenuView& SourceCodeView::menuView()
{
    return menuView_.get([] {
        using Options = NSTrackingArea::Options;
        return qo::make<OverlayMenuView>(Options::mouseEnteredAndExited | Options::activeInKeyWindow);
    });
}

OverlayMenuView& SourceCodeView::addMenuViewTo(NSView& superview)
{
    // Makes the menu if nobody has asked for it yet, so the holder has something to add.
    menuView();
    return menuView_.addTo(superview);
}

qo::QORSourceViewLayoutManagerDelegate& SourceCodeView::layoutManagerDelegate()
{
    if (!layoutManagerDelegate_) layoutManagerDelegate_ = std::make_unique<qo::QORSourceViewLayoutManagerDelegate>();
    return *layoutManagerDelegate_;
}

void SourceCodeView::setupHandlers()
{
    // The base setup goes first; the text stack must have a layout manager by the next line.
    QORSourceCodeScrollView::setupHandlers();
    NSLayoutManager& layoutManager = *qor_textStack().layoutManager();
    layoutManager.setDelegate(&layoutManagerDelegate());
    layoutManager.setBackgroundLayoutEnabled(true);
}

}  // namespace ondrix
