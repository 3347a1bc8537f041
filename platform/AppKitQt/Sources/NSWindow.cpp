// NSWindow: the host widget, the content view and its controller, the first responder and the key view loop,
// appearance, showing, ordering and closing, the menu bar and the toolbar. The other members sit in
// NSWindow+Topic.cpp by topic (title bar, frame, tabs).

#include "AppKitQt/NSWindow_p.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSToolbar.h"
#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindowTabGroup.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitQt/AppearancePalette.h"
#include "AppKitQt/ErrorAlert.h"
#include "AppKitQt/NSScreen.h"
#include "AppKitQt/NSTextInputContext.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/NSNotificationCenter.h"
#include "Foundation/NSUserDefaults.h"

#include <QCloseEvent>
#include <QCursor>
#include <algorithm>
#include <unordered_set>
#include <utility>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPaintEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <QResizeEvent>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <cmath>

NSWindow::NSWindow(const CGRect& contentRect, unsigned styleMask)
    : host_(std::make_unique<Host>(*this)), styleMask_(styleMask)
{
    implementAction("performClose:", [this](NSObject*) { performClose(); });
    implementAction("performMiniaturize:", [this](NSObject*) { performMiniaturize(); });
    implementAction("performZoom:", [this](NSObject*) { performZoom(); });
    implementAction("toggleFullScreen:", [this](NSObject*) { toggleFullScreen(); });
    implementAction("toggleToolbarShown:", [this](NSObject*) { toggleToolbarShown(); });
    implementAction("selectNextTab:", [this](NSObject*) { selectNextTab(); });
    implementAction("selectPreviousTab:", [this](NSObject*) { selectPreviousTab(); });
    implementAction("moveTabToNewWindow:", [this](NSObject*) { moveTabToNewWindow(); });
    implementAction("mergeAllWindows:", [this](NSObject*) { mergeAllWindows(); });
    implementAction("makeKeyAndOrderFront:", [this](NSObject*) { makeKeyAndOrderFront(); });
    // The commands a view's key bindings make of Tab and Shift-Tab, when the view does not take them.
    implementAction("insertTab:", [this](NSObject*) { selectKeyViewFollowingView(dynamic_cast<NSView*>(firstResponder())); });
    implementAction("insertBacktab:", [this](NSObject*) { selectKeyViewPrecedingView(dynamic_cast<NSView*>(firstResponder())); });
    NSApplication::shared().addWindow({}, this);
    setStyleMask(styleMask);
    setContentView(new NSView(CGRect(CGPoint(), contentRect.size)));
    setFrame(contentRect, false);
    refreshMenuBar();
    takeAppearance();
}

NSWindow::~NSWindow()
{
    // The delegate hears nothing more from a window that is going, not even the resize its tab's leaving makes.
    delegate_ = nullptr;
    if (tabGroup_) leaveTabGroup();
    // Their views go with the strip.
    for (const auto& accessory : accessories_) accessory->setWindow({}, nullptr);
    NSApplication::shared().removeWindow({}, this);
    if (toolbar_) {
        toolbar_->qtToolBar()->setParent(nullptr);
        toolbar_->setWindow({}, nullptr);
    }
    delete contentView_;
    contentView_ = nullptr;
}

QWidget* NSWindow::qtWidget() const { return host_.get(); }

void NSWindow::refreshMenuBar()
{
    const auto& mainMenu = NSApplication::shared().mainMenu();
    bool shows = mainMenu && NSMenu::menuBarVisible() && (styleMask_ & StyleMask::titled) && !host_->strip;
    QSize content = contentArea().size();
    delete host_->menuBar;
    host_->menuBar = nullptr;
    if (shows) {
        // In the window's palette, dark under a dark appearance.
        auto* bar = new QMenuBar(host_.get());
        for (const auto& item : mainMenu->items()) {
            if (!item->submenu()) {
                bar->addAction(item->qtAction());
                continue;
            }
            // The bar shows a submenu's title; the application menu has none and shows the application's.
            std::string title = item->submenu()->title().empty() ? item->title() : item->submenu()->title();
            QString text = title.empty() ? QCoreApplication::applicationName() : toQString(title).replace('&', "&&");
            auto* entry = new QAction(text, bar);
            entry->setMenu(item->submenu()->qtMenu());
            bar->addAction(entry);
        }
        bar->resize(content.width(), bar->sizeHint().height());
        bar->show();
        host_->menuBar = bar;
    }
    setHostGeometry(QRect(outerWidget()->geometry().topLeft(), QSize(content.width(), content.height() + host_->barsHeight())));
    host_->placeStrip();
    contentSizeChanged();
    if (contentView_) contentView_->placeWidget({});
}

void NSWindow::setContentView(NSView* view)
{
    if (view == contentView_) return;
    NSView* old = contentView_;
    contentView_ = view;
    firstResponder_ = nullptr;
    if (old) {
        old->setContentWindow({}, nullptr);
        delete old;
    }
    if (!view) return;
    if (view->superview()) view->removeFromSuperview().release();
    view->QWidget::setParent(host_.get());
    view->setContentWindow({}, this);
    // Moves over any view reach the tracking areas of all of them.
    view->setMouseTracking(true);
    view->updateNextResponder({});
    QSize size = contentArea().size();
    view->setFrame(CGRect(0, 0, size.width(), size.height()));
    view->placeWidget({});
    if (!view->isHidden()) view->QWidget::show();
    host_->placeStrip();
    view->noteWindowChange({});
    view->refreshEffectiveAppearance({});
    layoutIfNeeded();
    // A hidden window takes its limits when it shows, from the content it has then.
    minimumHostSize_.reset();
    if (outerWidget()->isVisible()) applySizeLimits();
}

void NSWindow::setContentViewController(std::shared_ptr<NSViewController> controller)
{
    if (controller == contentViewController_) return;
    // The old controller's view goes with the content view it was.
    auto old = std::move(contentViewController_);
    contentViewController_ = std::move(controller);
    if (contentViewController_) {
        NSView* view = contentViewController_->view();
        // A window's size gives way to its content's required constraints: the window grows to the smallest
        // size that the new content allows.
        const CGSize minimum = view->fittingSize();
        const QSize area = contentArea().size();
        const CGSize size(std::max<CGFloat>(area.width(), std::ceil(minimum.width)),
                          std::max<CGFloat>(area.height(), std::ceil(minimum.height)));
        if (!(size == CGSize(area.width(), area.height()))) setContentSize(size);
        setContentView(view);
        if (const auto& title = contentViewController_->title()) setTitle(*title);
    } else setContentView(new NSView(contentView_ ? contentView_->frame() : CGRect()));
}

bool NSWindow::makeFirstResponder(NSResponder* responder)
{
    NSResponder* current = firstResponder();
    if (responder == current) return true;
    if (current != this && !current->resignFirstResponder()) return false;
    if (responder && responder != this && !responder->becomeFirstResponder()) {
        firstResponder_ = nullptr;
        return false;
    }
    firstResponder_ = responder == this ? nullptr : responder;
    // The keys reach the widget with the keyboard focus, and input methods talk to it: the view takes it,
    // unless a widget of its own (a field's editor) has it already.
    auto* view = dynamic_cast<NSView*>(firstResponder_);
    QWidget* focused = QApplication::focusWidget();
    if (view && (!focused || !view->isAncestorOf(focused))) view->setFocus(Qt::OtherFocusReason);
    return true;
}

void NSWindow::takeInitialFirstResponder()
{
    if (std::exchange(tookInitialFirstResponder_, true) || firstResponder_ || !contentView_) return;
    NSView* view = initialFirstResponder_ && initialFirstResponder_->window() == this ? initialFirstResponder_.data() : nullptr;
    if (!view) {
        contentView_->layoutSubtreeIfNeeded();
        for (NSView* candidate : keyViewOrder())
            if (candidate->canBecomeKeyView()) {
                view = candidate;
                break;
            }
    }
    if (view && makeFirstResponder(view)) view->setFocus(Qt::OtherFocusReason);
}

std::vector<NSView*> NSWindow::keyViewOrder() const
{
    std::vector<NSView*> views;
    if (!contentView_) return views;
    QWidget* top = host_.get();
    auto collect = [&](auto& self, NSView* view) -> void {
        if (view->acceptsFirstResponder()) views.push_back(view);
        for (NSView* subview : view->subviews()) self(self, subview);
    };
    collect(collect, contentView_);
    // Rows from the top, each from the left: a view whose top lies above the bottom of a row's first view
    // joins that row.
    auto topLeft = [top](NSView* view) { return view->mapTo(top, QPoint(0, 0)); };
    std::stable_sort(views.begin(), views.end(), [&](NSView* a, NSView* b) { return topLeft(a).y() < topLeft(b).y(); });
    for (std::size_t first = 0; first < views.size();) {
        const int limit = topLeft(views[first]).y() + std::max(1, views[first]->height());
        std::size_t end = first + 1;
        while (end < views.size() && topLeft(views[end]).y() < limit) ++end;
        std::stable_sort(views.begin() + std::ptrdiff_t(first), views.begin() + std::ptrdiff_t(end),
                         [&](NSView* a, NSView* b) { return topLeft(a).x() < topLeft(b).x(); });
        first = end;
    }
    return views;
}

void NSWindow::recalculateKeyViewLoop()
{
    std::vector<NSView*> views = keyViewOrder();
    for (std::size_t i = 0; i < views.size(); ++i) views[i]->setNextKeyView(views[(i + 1) % views.size()]);
}

void NSWindow::selectKeyView(NSView* view, bool following)
{
    if (!contentView_) return;
    // A view outside any loop, as in a window where none was set, gets the loop of the view order.
    bool outside = !view || (!view->nextKeyView() && !view->previousKeyView());
    if (autorecalculatesKeyViewLoop_ || outside) recalculateKeyViewLoop();
    NSView* target = nullptr;
    if (view) {
        // The views inside the one left are passed over.
        // A loop set by hand may close before it comes back to the view: each view is seen once.
        std::unordered_set<NSView*> seen{view};
        auto step = [following](NSView* from) { return following ? from->nextKeyView() : from->previousKeyView(); };
        for (NSView* candidate = step(view); candidate && seen.insert(candidate).second; candidate = step(candidate))
            if (candidate->canBecomeKeyView() && !candidate->isDescendantOf(view)) {
                target = candidate;
                break;
            }
    } else {
        std::vector<NSView*> views = keyViewOrder();
        if (!following) std::reverse(views.begin(), views.end());
        for (NSView* candidate : views)
            if (candidate->canBecomeKeyView()) {
                target = candidate;
                break;
            }
    }
    if (!target || target == view || !makeFirstResponder(target)) return;
    if (!(target->focusPolicy() & Qt::TabFocus)) return;
    // Moved by the keyboard: Qt draws the focus frame from now on, also on a widget that had the keyboard already
    // (as the first one may have since the window became active).
    host_->setAttribute(Qt::WA_KeyboardFocusChange);
    target->setFocus(following ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (QWidget* focused = QApplication::focusWidget()) focused->update();
}

void NSWindow::selectKeyViewFollowingView(NSView* view) { selectKeyView(view, true); }

void NSWindow::selectKeyViewPrecedingView(NSView* view) { selectKeyView(view, false); }

void NSWindow::keyDown(const NSEvent& event)
{
    constexpr unsigned short tabKey = 48, escapeKey = 53;
    if (event.type() == NSEvent::EventType::keyDown && event.keyCode() == escapeKey &&
        !(event.modifierFlags() & NSEvent::ModifierFlags::deviceIndependentFlagsMask)) {
        // The key bindings' command for Escape, from the first responder along the chain; nothing happens
        // where none implements it.
        firstResponder()->tryToPerform("cancelOperation:", nullptr);
        return;
    }
    if (event.type() != NSEvent::EventType::keyDown || event.keyCode() != tabKey) return NSResponder::keyDown(event);
    auto* from = dynamic_cast<NSView*>(firstResponder());
    if (event.modifierFlags() & NSEvent::ModifierFlags::shift) selectKeyViewPrecedingView(from);
    else selectKeyViewFollowingView(from);
}

void NSWindow::contentSizeChanged()
{
    host_->placeStrip();
    if (!contentView_) return;
    QSize size = contentArea().size();
    CGRect frame(0, 0, size.width(), size.height());
    bool resized = frame != contentView_->frame();
    if (resized) contentView_->setFrame(frame);
    // Every placement of the strip is a layout pass, resized or not.
    layoutIfNeeded();
    if (!resized) return;
    if (delegate_) delegate_->windowDidResize(*this);
    NSNotificationCenter::defaultCenter()->postNotificationName(NSWindowDidResizeNotification, this);
}

void NSWindow::layoutIfNeeded()
{
    if (contentView_) contentView_->layoutSubtreeIfNeeded();
    if (host_->strip)
        for (NSView* accessory : host_->strip->accessoryViews()) accessory->layoutSubtreeIfNeeded();
}

void NSWindow::notifyAppearance(void (NSViewController::*hook)())
{
    if (contentViewController_) contentViewController_->notifyAppearance(Badge<NSWindow>{}, hook);
    for (const auto& accessory : std::vector(accessories_))
        if (!accessory->isHidden()) accessory->notifyAppearance(Badge<NSWindow>{}, hook);
}

void NSWindow::setAppearance(std::shared_ptr<NSAppearance> appearance)
{
    appearance_ = std::move(appearance);
    takeAppearance();
}

void NSWindow::takeAppearance()
{
    // The window's widget paints its background in its appearance and lends its palette to the Qt widgets in it
    // that take none of their own, its menu bar among them. A translucent window (a popover's) paints none.
    QWidget& host = *host_;
    takeAppearancePalette(host, effectiveAppearance());
    host.setAutoFillBackground(!host.testAttribute(Qt::WA_TranslucentBackground));
    // What draws with a palette of its own (the tabs' strip, the controls) draws again in the new one.
    host.update();
    if (host_->strip) host_->strip->refreshEffectiveAppearance({});
    if (contentView_) contentView_->refreshEffectiveAppearance({});
}

std::shared_ptr<NSAppearance> NSWindow::effectiveAppearance() const
{
    return appearance_ ? appearance_ : NSApplication::shared().effectiveAppearance();
}

bool NSWindow::isVisible() const { return tabGroup_ ? tabGroup_->frameWidget()->isVisible() : host_->isVisible(); }

bool NSWindow::isKeyWindow() const { return NSApplication::shared().keyWindow() == this; }

void NSWindow::setKeyWindow(NSWindow* window)
{
    NSApplication& application = NSApplication::shared();
    NSWindow* old = application.keyWindow();
    if (old == window) return;
    application.setKeyWindow({}, window);
    // A window made key before it shows takes its first responder once it is laid out on screen.
    if (window && window->isVisible()) window->takeInitialFirstResponder();
    if (old && old->delegate_) old->delegate_->windowDidResignKey(*old);
    if (window && window->delegate_ && application.keyWindow() == window) window->delegate_->windowDidBecomeKey(*window);
}

void NSWindow::followActiveWindowLater()
{
    // Qt delivers each activation of a turn in order, the ones this application asked for among them: only
    // the window active after all of them is followed, so that nothing becomes key and resigns again.
    static bool scheduled = false;
    if (scheduled) return;
    scheduled = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        scheduled = false;
        QWidget* active = QApplication::activeWindow();
        if (!active) return;
        // The frame of a tab group is its selected window's.
        for (NSWindow* window : NSApplication::shared().windows())
            if (window->outerWidget() == active && window->isVisible() &&
                (!window->tabGroup_ || window->tabGroup_->selectedWindow() == window))
                return setKeyWindow(window);
    });
}

void NSWindow::makeKeyAndOrderFront()
{
    // The limits a window shows with, or joins a tab group with, come from the content it has now.
    minimumHostSize_.reset();
    if (!tabGroup_ && !host_->isVisible())
        if (NSWindow* joined = windowToJoin()) joined->addTabbedWindow(*this, OrderingMode::above);
    if (tabGroup_) {
        setKeyWindow(this);
        QWidget* frame = tabGroup_->frameWidget();
        if (frame->isVisible()) {
            tabGroup_->select({}, *this);
        } else {
            // The frame shows with this tab: its controllers hear it appear, as a window's do.
            tabGroup_->select({}, *this);
            contentSizeChanged();
            notifyAppearance(&NSViewController::viewWillAppear);
            tabGroup_->applySizeLimits({});
            frame->show();
            contentSizeChanged();
            notifyAppearance(&NSViewController::viewDidAppear);
        }
        frame->raise();
        frame->activateWindow();
        takeInitialFirstResponder();
        return;
    }
    setKeyWindow(this);
    if (host_->isVisible()) {
        host_->raise();
        host_->activateWindow();
        return;
    }
    contentSizeChanged();
    notifyAppearance(&NSViewController::viewWillAppear);
    applySizeLimits();
    host_->show();
    host_->raise();
    host_->activateWindow();
    contentSizeChanged();
    notifyAppearance(&NSViewController::viewDidAppear);
    takeInitialFirstResponder();
}

void NSWindow::orderOut()
{
    if (tabGroup_) {
        // A tab ordered out leaves its group; the tab after it is selected in its place.
        bool visible = host_->isVisible(), wasKey = isKeyWindow();
        if (visible) notifyAppearance(&NSViewController::viewWillDisappear);
        resignKey();
        NSWindow* next = leaveTabGroup();
        if (visible) notifyAppearance(&NSViewController::viewDidDisappear);
        if (wasKey && next) setKeyWindow(next);
        return;
    }
    if (!host_->isVisible()) return;
    notifyAppearance(&NSViewController::viewWillDisappear);
    host_->hide();
    resignKey();
    notifyAppearance(&NSViewController::viewDidDisappear);
}

void NSWindow::close()
{
    bool visible = host_->isVisible(), wasKey = isKeyWindow();
    if (visible) notifyAppearance(&NSViewController::viewWillDisappear);
    host_->close();
    resignKey();
    if (visible) notifyAppearance(&NSViewController::viewDidDisappear);
    // A tab's window goes from its group, the tab after it selected in its place; the frame goes with the
    // last one.
    if (!tabGroup_) return;
    NSWindow* next = leaveTabGroup();
    if (wasKey && next) setKeyWindow(next);
}

void NSWindow::resignKey()
{
    if (isKeyWindow()) setKeyWindow(nullptr);
}

void NSWindow::setToolbar(std::shared_ptr<NSToolbar> toolbar)
{
    if (toolbar == toolbar_) return;
    if (toolbar && toolbar->window()) toolbar->window()->setToolbar(nullptr);
    if (toolbar_) {
        toolbar_->qtToolBar()->hide();
        toolbar_->qtToolBar()->setParent(nullptr);
        toolbar_->setWindow({}, nullptr);
    }
    toolbar_ = std::move(toolbar);
    if (toolbar_) {
        toolbar_->qtToolBar()->setParent(host_.get());
        toolbar_->install({}, this);
    } else {
        toolbarChanged();
    }
}

void NSWindow::toggleToolbarShown()
{
    if (toolbar_) toolbar_->setVisible(!toolbar_->isVisible());
}

bool NSWindow::validateMenuItem(const NSMenuItem& item)
{
    if (item.action() == "toggleToolbarShown:") return toolbar_ != nullptr;
    if (item.action() == "selectNextTab:" || item.action() == "selectPreviousTab:" ||
        item.action() == "moveTabToNewWindow:")
        return tabbedWindows().size() > 1;
    if (item.action() == "mergeAllWindows:") return !windowsToMerge().empty();
    return NSResponder::validateMenuItem(item);
}

void NSWindow::toolbarChanged()
{
    host_->placeStrip();
    contentSizeChanged();
    if (contentView_) contentView_->placeWidget({});
}

void NSWindow::presentError(const NSError& error) { showErrorAlert(error, host_.get(), effectiveAppearance()); }

NSWindow::NSWindow(const CGRect& contentRect, unsigned styleMask, BackingStoreType backing, bool)
    : NSWindow(contentRect, styleMask)
{
    backingType_ = backing;
}

CGFloat NSWindow::backingScaleFactor() const
{
    auto screen = this->screen();
    return screen ? screen->backingScaleFactor() : 1;
}

CGPoint NSWindow::mouseLocationOutsideOfEventStream() const
{
    if (!contentView_) return CGPoint();
    QPointF local = contentView_->mapFromGlobal(QCursor::pos());
    return {local.x(), contentView_->frame().size.height - local.y()};
}
