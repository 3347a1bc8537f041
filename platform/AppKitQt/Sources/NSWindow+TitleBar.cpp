// The title bar members of NSWindow: the style mask and window flags, the title, the strip a frameless
// window draws with its standard buttons, and the title bar's accessory views.

#include "AppKitQt/NSWindow_p.h"

#include "AppKitGui/QtConversions.h"

#include <algorithm>

bool NSWindow::drawsOwnTitleBar() const
{
    // True only for a titled window whose content reaches under the title bar, unless it was told
    // to keep the window manager's frame.
    return (styleMask_ & StyleMask::titled) && (styleMask_ & StyleMask::fullSizeContentView) &&
           !keepsWindowManagerFrame_;
}

void NSWindow::applyWindowFlags()
{
    // A tab's widget is a child of its group's frame.
    if (tabGroup_) return;
    unsigned styleMask = styleMask_;
    Qt::WindowFlags flags = Qt::Window;
    // Frameless for two reasons: there is no title bar at all, or the window draws its own strip
    // and a second bar must not appear above it.
    if (!(styleMask & StyleMask::titled) || drawsOwnTitleBar()) flags |= Qt::FramelessWindowHint;
    if (styleMask & StyleMask::titled) flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (styleMask & StyleMask::closable) flags |= Qt::WindowCloseButtonHint;
    if (styleMask & StyleMask::miniaturizable) flags |= Qt::WindowMinimizeButtonHint;
    if (styleMask & StyleMask::resizable) flags |= Qt::WindowMaximizeButtonHint;
    else flags |= Qt::MSWindowsFixedSizeDialogHint;
    if (level_ > Level::normal) flags |= Qt::WindowStaysOnTopHint;
    // Qt hides a widget when its window flags change, so visibility is read first and a shown
    // window is shown again.
    bool visible = host_->isVisible();
    host_->setWindowFlags(flags);
    if (visible) host_->show();
}

void NSWindow::setLevel(long level)
{
    bool wasAbove = level_ > Level::normal;
    level_ = level;
    // Only crossing Level::normal changes a flag; other changes skip applyWindowFlags, which would
    // hide and show the window.
    if (wasAbove != (level > Level::normal)) applyWindowFlags();
}

void NSWindow::setKeepsWindowManagerFrame(bool keeps)
{
    if (keeps == keepsWindowManagerFrame_) return;
    keepsWindowManagerFrame_ = keeps;
    // The mask is the same, but drawsOwnTitleBar may now answer differently: running this again
    // makes or removes the strip and the menu bar to match.
    setStyleMask(styleMask_);
}

void NSWindow::setStyleMask(unsigned styleMask)
{
    styleMask_ = styleMask;
    // The cached minimum was worked out under the old mask, and applySizeLimits below would use it
    // again.
    minimumHostSize_.reset();
    bool ownTitleBar = drawsOwnTitleBar();
    applyWindowFlags();
    applySizeLimits();
    if (ownTitleBar && !host_->strip) {
        host_->strip = new TitleStrip(host_.get(), *this);
        // Accessories added while there was no strip join it now; the isViewLoaded test keeps
        // view() from loading a view early.
        for (const auto& accessory : accessories_)
            if (accessory->isViewLoaded()) host_->strip->addSubview(accessory->view());
    }
    if (!ownTitleBar && host_->strip) {
        // The accessories' views go back to their controllers.
        for (const auto& accessory : accessories_)
            if (accessory->isViewLoaded()) accessory->view()->removeFromSuperview().release();
        // Comes after the views are taken out, because deleting a Qt widget deletes its children
        // too. release() above gives up ownership without destroying the view.
        delete host_->strip;
        host_->strip = nullptr;
    }
    if (host_->strip) {
        host_->strip->refresh(styleMask);
        host_->placeStrip();
    }
    applyQtTitle();
    // The constructor calls this method before there is a content view, and refreshes the menu bar
    // itself once there is one.
    if (contentView_) refreshMenuBar();
}

void NSWindow::setTitleVisibility(TitleVisibility visibility)
{
    titleVisibility_ = visibility;
    if (host_->strip) host_->strip->refresh(styleMask_);
    applyQtTitle();
}

void NSWindow::applyQtTitle()
{
    // With a strip, the window manager still gets the real title, and hiding it is left to the
    // strip's refresh.
    bool hidden = titleVisibility_ == TitleVisibility::hidden && !host_->strip;
    // An empty title would have the window manager show the application's name instead.
    host_->setWindowTitle(hidden ? QStringLiteral(" ") : toQString(title_));
    if (tabGroup_) tabGroup_->refreshTitles({}, *this);
}

void NSWindow::setTitlebarAppearsTransparent(bool transparent)
{
    titlebarTransparent_ = transparent;
    if (host_->strip) host_->strip->refresh(styleMask_);
}

void NSWindow::setTitle(std::string title)
{
    title_ = std::move(title);
    applyQtTitle();
    if (host_->strip) host_->strip->refresh(styleMask_);
}

void NSWindow::addTitlebarAccessoryViewController(std::shared_ptr<NSTitlebarAccessoryViewController> controller)
{
    insertTitlebarAccessoryViewController(std::move(controller), long(accessories_.size()));
}

void NSWindow::insertTitlebarAccessoryViewController(std::shared_ptr<NSTitlebarAccessoryViewController> controller,
                                                     long index)
{
    // A controller that already has a window is ignored, so it must be removed there before it can
    // be added here.
    if (!controller || controller->window({})) return;
    controller->setWindow({}, this);
    // Out-of-range positions go to the nearest end: with two accessories, 9 becomes 2 (appended)
    // and -1 becomes 0.
    index = std::clamp<long>(index, 0, long(accessories_.size()));
    // Must precede the std::move below, which empties `controller`. Here view() loads the view if
    // it was not yet made.
    if (host_->strip) host_->strip->addSubview(controller->view());
    accessories_.insert(accessories_.begin() + index, std::move(controller));
    titlebarAccessoriesChanged();
}

void NSWindow::removeTitlebarAccessoryViewControllerAtIndex(long index)
{
    if (index < 0 || index >= long(accessories_.size())) return;
    // A copy, not a reference: it keeps the controller alive after the erase.
    auto controller = accessories_[std::size_t(index)];
    accessories_.erase(accessories_.begin() + index);
    controller->setWindow({}, nullptr);
    // Without a strip the view may never have been given a superview, so there is nothing to
    // detach.
    if (controller->isViewLoaded() && controller->view()->superview()) controller->view()->removeFromSuperview().release();
    titlebarAccessoriesChanged();
}

void NSWindow::titlebarAccessoriesChanged()
{
    host_->placeStrip();
    layoutIfNeeded();
}

NSButton* NSWindow::standardWindowButton(ButtonType type) const
{
    // Null while the window manager draws the title bar, so callers must check.
    return host_->strip ? host_->strip->button(type) : nullptr;
}

void NSWindow::performClose()
{
    if (!(styleMask_ & StyleMask::closable)) return;
    // Without a delegate the window closes unasked; a delegate that answers false stops it here.
    if (delegate_ && !delegate_->windowShouldClose(*this)) return;
    close();
}

void NSWindow::performMiniaturize()
{
    // For a tab this minimizes the group's frame, and so all its tabs together.
    if (styleMask_ & StyleMask::miniaturizable) outerWidget()->showMinimized();
}

void NSWindow::performZoom()
{
    if (!(styleMask_ & StyleMask::resizable)) return;
    QWidget* outer = outerWidget();
    if (outer->isMaximized()) outer->showNormal();
    else outer->showMaximized();
}

void NSWindow::toggleFullScreen()
{
    bool entering = !(styleMask_ & StyleMask::fullScreen);
    if (delegate_) {
        if (entering) delegate_->windowWillEnterFullScreen(*this);
        else delegate_->windowWillExitFullScreen(*this);
    }
    // Flipped after the delegate's call, so the delegate still sees the old mask, and before
    // applySizeLimits, which lifts a fixed size only once the full screen bit is set.
    styleMask_ ^= StyleMask::fullScreen;
    // A window of fixed size fills the screen all the same; it is fixed again at its next frame.
    if (entering) applySizeLimits();
    if (entering) outerWidget()->showFullScreen();
    else outerWidget()->showNormal();
    // The window system may resize later, and a size it keeps brings no resize event: lay out now.
    contentSizeChanged();
}
