#include "AppKitQt/NSWindow.h"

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
#include <filesystem>
#include <locale>
#include <sstream>

namespace {

std::string frameDefaultsKey(const std::string& name) { return "NSWindow Frame " + name; }

// The title bar of a window whose content fills it: a frameless window draws its own strip, which moves the
// window when dragged and carries the standard buttons. It is no view's subview: its frame is its place in
// the window, y up, so that the buttons' events convert as in the content view.
class TitleStrip : public NSView {
public:
    // The row of the buttons and the title; accessory views add to it.
    static constexpr int rowHeight = 28;
    // The buttons' square side, the first one's place in the row and the step to the next.
    static constexpr CGFloat buttonSide = 20, buttonsX = 8, buttonsY = 4, buttonsSpacing = 24;

    TitleStrip(QWidget* parent, NSWindow& window) : window_(window)
    {
        QWidget::setParent(parent);
        setObjectName("titleStrip");
        setFrame(CGRect(0, 0, 0, rowHeight));
        struct Slot {
            const char* glyph;
            const char* action;
        } kinds[] = {{"\u00d7", "performClose:"}, {"\u2013", "performMiniaturize:"}, {"+", "performZoom:"}};
        CGFloat x = buttonsX;
        for (const Slot& slot : kinds) {
            auto* button = NSButton::buttonWithTitle(slot.glyph, &window_, slot.action);
            button->setBordered(false);
            button->setFrame(CGRect(x, buttonsY, buttonSide, buttonSide));
            addSubview(button);
            buttons_.push_back(button);
            x += buttonsSpacing;
        }
    }

    NSButton* button(NSWindow::ButtonType type) const
    {
        NSButton* button = buttons_[std::size_t(type)];
        return button->isHidden() ? nullptr : button;
    }

    void refresh(unsigned styleMask)
    {
        buttons_[0]->setHidden(!(styleMask & NSWindow::StyleMask::closable));
        buttons_[1]->setHidden(!(styleMask & NSWindow::StyleMask::miniaturizable));
        buttons_[2]->setHidden(!(styleMask & NSWindow::StyleMask::resizable));
        QWidget::update();
    }

    // `place` puts the buttons and the accessories where they go; their masks do not move them.
    void resizeSubviewsWithOldSize(const CGSize&) override {}

    // Below the row, top down, as wide as the window.
    void place(QSize window, const std::vector<std::shared_ptr<NSTitlebarAccessoryViewController>>& accessories)
    {
        std::vector<NSView*> shown;
        CGFloat height = rowHeight;
        for (const auto& accessory : accessories) {
            NSView* view = accessory->isViewLoaded() ? accessory->view() : nullptr;
            if (!view) continue;
            view->setHidden(accessory->isHidden());
            if (accessory->isHidden()) continue;
            shown.push_back(view);
            height += view->frame().size.height;
        }
        setFrame(CGRect(0, window.height() - height, window.width(), height));
        // Every placement puts the buttons back in the row at the top; a window that moves them does so
        // in its `layoutIfNeeded`, which follows.
        CGFloat x = buttonsX;
        for (NSButton* button : buttons_) {
            button->setFrameOrigin({x, height - rowHeight + buttonsY});
            x += buttonsSpacing;
        }
        CGFloat top = height - rowHeight;
        for (NSView* view : shown) {
            CGFloat h = view->frame().size.height;
            view->setFrame(CGRect(0, top - h, window.width(), h));
            top -= h;
        }
        QWidget::move(0, 0);
        QWidget::raise();
    }

    // The views of the shown accessories, top down.
    std::vector<NSView*> accessoryViews() const
    {
        std::vector<NSView*> views;
        for (NSView* subview : subviews())
            if (std::find(buttons_.begin(), buttons_.end(), subview) == buttons_.end() && !subview->isHidden())
                views.push_back(subview);
        return views;
    }

    void mouseDown(const NSEvent&) override
    {
        if (QWindow* handle = QWidget::window()->windowHandle()) handle->startSystemMove();
    }

protected:
    // A press on the strip over a view of the content goes to that view, and so do the moves and the release
    // that follow it; only where the content view itself lies under the strip does a press move the window.
    // A double click comes here too, through the view's own handler, and is forwarded as a double click.
    void mousePressEvent(QMouseEvent* event) override
    {
        pressTarget_ = contentViewAt(event->position());
        if (pressTarget_) forward(*event, pressTarget_);
        else NSView::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (pressTarget_ && event->buttons() != Qt::NoButton) forward(*event, pressTarget_);
        else NSView::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (QPointer<QWidget> target = std::exchange(pressTarget_, nullptr)) forward(*event, target);
        else NSView::mouseReleaseEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (!window_.titlebarAppearsTransparent()) painter.fillRect(rect(), palette().color(QPalette::Window));
        if (window_.titleVisibility() == NSWindow::TitleVisibility::visible)
            painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(window_.title()));
    }

private:
    // The deepest view of the content under a point of the strip, not the content view itself.
    QWidget* contentViewAt(QPointF position) const
    {
        NSView* content = window_.contentView();
        if (!content || !content->QWidget::isVisible()) return nullptr;
        QPoint inContent = content->mapFromGlobal(mapToGlobal(position)).toPoint();
        return content->childAt(inContent);
    }

    static void forward(const QMouseEvent& event, QWidget* target)
    {
        QPointF global = event.globalPosition();
        QMouseEvent moved(event.type(), target->mapFromGlobal(global), global, event.button(), event.buttons(),
                          event.modifiers(), event.pointingDevice());
        QApplication::sendEvent(target, &moved);
    }

    NSWindow& window_;
    std::vector<NSButton*> buttons_;
    QPointer<QWidget> pressTarget_;
};

} // namespace

class NSWindow::Host : public QWidget {
public:
    explicit Host(NSWindow& window) : window_(window)
    {
        // Moves and resizes by the user save the frame once they pause.
        saveTimer_.setSingleShot(true);
        saveTimer_.setInterval(200);
        QObject::connect(&saveTimer_, &QTimer::timeout, this, [this] { window_.autosaveFrame(); });
    }

    // Present while the window draws its own title bar.
    TitleStrip* strip = nullptr;
    // Present while the window shows the main menu.
    QMenuBar* menuBar = nullptr;

    int menuBarHeight() const { return menuBar ? menuBar->height() : 0; }
    int toolbarHeight() const
    {
        const auto& toolbar = window_.toolbar_;
        return toolbar && toolbar->isVisible() ? toolbar->qtToolBar()->sizeHint().height() : 0;
    }
    // The strip of the window's tab group, while it shows.
    int tabBarHeight() const { return window_.tabGroup_ ? window_.tabGroup_->tabBarHeight() : 0; }
    // What lies above the content view: the menu bar, the toolbar and the tabs; under a title strip the
    // toolbar lies over the content, as the strip does.
    int barsHeight() const { return menuBarHeight() + (strip ? 0 : toolbarHeight()) + tabBarHeight(); }

    void placeStrip()
    {
        if (strip) strip->place(size(), window_.accessories_);
        if (menuBar) menuBar->setGeometry(0, 0, width(), menuBar->height());
        if (const auto& toolbar = window_.toolbar_) {
            QToolBar* bar = toolbar->qtToolBar();
            int top = strip ? int(strip->frame().size.height) : menuBarHeight();
            bar->setGeometry(0, top, width(), toolbarHeight());
            bar->setVisible(toolbar->isVisible());
            bar->raise();
        }
        // The tabs lie below the bars, over the top of the content, in the selected tab's window.
        if (const auto& group = window_.tabGroup_; group && group->tabBar()->parentWidget() == this) {
            int top = strip ? int(strip->frame().size.height) + toolbarHeight() : menuBarHeight() + toolbarHeight();
            group->tabBar()->setGeometry(0, top, width(), tabBarHeight());
            group->tabBar()->raise();
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        placeStrip();
        window_.contentSizeChanged();
        if (isVisible()) saveTimer_.start();
    }
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        if (isVisible()) saveTimer_.start();
    }
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange) NSWindow::followActiveWindowLater();
    }
    void closeEvent(QCloseEvent* event) override
    {
        // Whoever drops the window while it closes leaves it to the next turn.
        if (auto kept = window_.weak_from_this().lock()) DispatchQueue::main().async([kept] {});
        if (saveTimer_.isActive()) {
            saveTimer_.stop();
            window_.autosaveFrame();
        }
        // The window manager's close button asks the delegate as the window's own close button does, and then
        // closes the window as `close` does.
        const bool byWindowManager = event->spontaneous();
        if (byWindowManager && window_.delegate_ && !window_.delegate_->windowShouldClose(window_)) {
            event->ignore();
            return;
        }
        if (byWindowManager) window_.notifyAppearance(&NSViewController::viewWillDisappear);
        if (window_.delegate_) window_.delegate_->windowWillClose(window_);
        NSNotificationCenter::defaultCenter()->postNotificationName(NSWindowWillCloseNotification, &window_);
        QWidget::closeEvent(event);
        if (!byWindowManager) return;
        window_.resignKey();
        window_.notifyAppearance(&NSViewController::viewDidDisappear);
    }

private:
    NSWindow& window_;
    QTimer saveTimer_;
};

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
    // The commands a view's key bindings make of Tab and Shift-Tab, when the view does not take them.
    implementAction("insertTab:", [this](NSObject*) { selectKeyViewFollowingView(dynamic_cast<NSView*>(firstResponder())); });
    implementAction("insertBacktab:", [this](NSObject*) { selectKeyViewPrecedingView(dynamic_cast<NSView*>(firstResponder())); });
    NSApplication::shared().windows_.push_back(this);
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
    for (const auto& accessory : accessories_) accessory->window_ = nullptr;
    NSApplication& application = NSApplication::shared();
    if (application.keyWindow_ == this) application.keyWindow_ = nullptr;
    auto& windows = application.windows_;
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    if (toolbar_) {
        toolbar_->qtToolBar()->setParent(nullptr);
        toolbar_->window_ = nullptr;
    }
    delete contentView_;
    contentView_ = nullptr;
}

QWidget* NSWindow::qtWidget() const { return host_.get(); }

bool NSWindow::drawsOwnTitleBar() const
{
    return (styleMask_ & StyleMask::titled) && (styleMask_ & StyleMask::fullSizeContentView) &&
           !keepsWindowManagerFrame_;
}

void NSWindow::applyWindowFlags()
{
    // A tab's widget is a child of its group's frame.
    if (tabGroup_) return;
    unsigned styleMask = styleMask_;
    Qt::WindowFlags flags = Qt::Window;
    if (!(styleMask & StyleMask::titled) || drawsOwnTitleBar()) flags |= Qt::FramelessWindowHint;
    if (styleMask & StyleMask::titled) flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (styleMask & StyleMask::closable) flags |= Qt::WindowCloseButtonHint;
    if (styleMask & StyleMask::miniaturizable) flags |= Qt::WindowMinimizeButtonHint;
    if (styleMask & StyleMask::resizable) flags |= Qt::WindowMaximizeButtonHint;
    else flags |= Qt::MSWindowsFixedSizeDialogHint;
    if (level_ > Level::normal) flags |= Qt::WindowStaysOnTopHint;
    bool visible = host_->isVisible();
    host_->setWindowFlags(flags);
    if (visible) host_->show();
}

void NSWindow::setLevel(long level)
{
    bool wasAbove = level_ > Level::normal;
    level_ = level;
    if (wasAbove != (level > Level::normal)) applyWindowFlags();
}

void NSWindow::setKeepsWindowManagerFrame(bool keeps)
{
    if (keeps == keepsWindowManagerFrame_) return;
    keepsWindowManagerFrame_ = keeps;
    setStyleMask(styleMask_);
}

void NSWindow::setStyleMask(unsigned styleMask)
{
    styleMask_ = styleMask;
    bool ownTitleBar = drawsOwnTitleBar();
    applyWindowFlags();
    applySizeLimits();
    if (ownTitleBar && !host_->strip) {
        host_->strip = new TitleStrip(host_.get(), *this);
        for (const auto& accessory : accessories_)
            if (accessory->isViewLoaded()) host_->strip->addSubview(accessory->view());
    }
    if (!ownTitleBar && host_->strip) {
        // The accessories' views go back to their controllers.
        for (const auto& accessory : accessories_)
            if (accessory->isViewLoaded()) accessory->view()->removeFromSuperview().release();
        delete host_->strip;
        host_->strip = nullptr;
    }
    if (host_->strip) {
        host_->strip->refresh(styleMask);
        host_->placeStrip();
    }
    applyQtTitle();
    if (contentView_) refreshMenuBar();
}

void NSWindow::setHostGeometry(const QRect& geometry)
{
    QWidget* outer = outerWidget();
    outer->setMinimumSize(0, 0);
    outer->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    outer->setGeometry(geometry);
    applySizeLimits();
}

QWidget* NSWindow::outerWidget() const { return tabGroup_ ? tabGroup_->frameWidget() : host_.get(); }

void NSWindow::applySizeLimits()
{
    // The frame of a tab group takes the sizes of all its windows.
    if (tabGroup_) return;
    // The window manager reads the fixed size as the window's minimum and maximum, and so offers no resizing.
    if (!(styleMask_ & StyleMask::resizable) && !(styleMask_ & StyleMask::fullScreen)) {
        host_->setFixedSize(host_->size());
        return;
    }
    host_->setMinimumSize(0, 0);
    host_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QRect NSWindow::contentArea() const
{
    int top = host_->barsHeight();
    return QRect(0, top, host_->width(), std::max(0, host_->height() - top));
}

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
    if (contentView_) contentView_->placeWidget();
}

void NSWindow::setTitleVisibility(TitleVisibility visibility)
{
    titleVisibility_ = visibility;
    if (host_->strip) host_->strip->refresh(styleMask_);
    applyQtTitle();
}

void NSWindow::applyQtTitle()
{
    bool hidden = titleVisibility_ == TitleVisibility::hidden && !host_->strip;
    // An empty title would have the window manager show the application's name instead.
    host_->setWindowTitle(hidden ? QStringLiteral(" ") : toQString(title_));
    if (tabGroup_) tabGroup_->refreshTitles();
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

CGRect NSWindow::frame() const
{
    const QWidget* outer = outerWidget();
    QRect g = outer->isVisible() ? outer->frameGeometry() : outer->geometry();
    // Qt places windows on whole pixels: the frame last set stands while the window is where it put it.
    if (setFrame_ && g == setFrame_->second) return setFrame_->first;
    return NSScreen::fromQtRect(CGRect(g.x(), g.y(), g.width(), g.height()));
}

void NSWindow::setFrame(const CGRect& frame, bool display)
{
    const CGRect content = NSScreen::toQtRect(contentRectForFrameRect(frame.standardized()));
    // A fractional origin rounds to the nearest pixel; the size stays as it is, not one pixel larger.
    QRect qt(QPoint(qRound(content.origin.x), qRound(content.origin.y)),
             QSize(qRound(content.size.width), qRound(content.size.height)));
    qt.setTop(qt.top() - host_->barsHeight());
    setHostGeometry(qt);
    const QWidget* outer = outerWidget();
    setFrame_.emplace(frame.standardized(), outer->isVisible() ? outer->frameGeometry() : outer->geometry());
    contentSizeChanged();
    if (display && contentView_) contentView_->update();
    autosaveFrame();
}

void NSWindow::setFrameOrigin(const CGPoint& origin) { setFrame(CGRect(origin, frame().size)); }

void NSWindow::center()
{
    auto screen = this->screen();
    if (!screen) screen = NSScreen::mainScreen();
    if (!screen) return;
    CGRect visible = screen->visibleFrame(), now = frame();
    setFrameOrigin({visible.origin.x + (visible.size.width - now.size.width) / 2,
                    visible.origin.y + (visible.size.height - now.size.height) / 2});
}

void NSWindow::setRepresentedFilename(std::string path)
{
    representedFilename_ = std::move(path);
    host_->setWindowFilePath(toQString(representedFilename_));
    if (tabGroup_) tabGroup_->refreshTitles();
}

void NSWindow::setTitleWithRepresentedFilename(const std::string& path)
{
    setRepresentedFilename(path);
    std::string name = std::filesystem::path(path).filename().string();
    setTitle(name.empty() ? path : name);
}

bool NSWindow::setFrameAutosaveName(std::string name)
{
    frameAutosaveName_ = std::move(name);
    return true;
}

void NSWindow::saveFrameUsingName(const std::string& name) const
{
    if (name.empty()) return;
    // The frame, then the frame of the screen it was on, in points and y up.
    CGRect f = frame();
    auto screen = this->screen();
    CGRect on = screen ? screen->frame() : CGRect();
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(10);
    text << f.origin.x << ' ' << f.origin.y << ' ' << f.size.width << ' ' << f.size.height << ' ' << on.origin.x
         << ' ' << on.origin.y << ' ' << on.size.width << ' ' << on.size.height;
    auto defaults = NSUserDefaults::standard();
    if (defaults->stringForKey(frameDefaultsKey(name)) == text.str()) return;
    defaults->setObject(Any::string(text.str()), frameDefaultsKey(name));
}

bool NSWindow::setFrameUsingName(const std::string& name)
{
    if (name.empty()) return false;
    auto saved = NSUserDefaults::standard()->stringForKey(frameDefaultsKey(name));
    if (!saved) return false;
    std::istringstream fields(*saved);
    fields.imbue(std::locale::classic());
    CGFloat x = 0, y = 0, width = 0, height = 0;
    if (!(fields >> x >> y >> width >> height)) return false;
    for (CGFloat value : {x, y, width, height})
        if (!std::isfinite(value)) return false;
    if (width <= 0 || height <= 0) return false;
    setFrame(CGRect(x, y, width, height));
    return true;
}

void NSWindow::autosaveFrame() const
{
    if (!frameAutosaveName_.empty()) saveFrameUsingName(frameAutosaveName_);
}

void NSWindow::setContentSize(const CGSize& size)
{
    CGSize now = contentView_ ? contentView_->frame().size : contentRectForFrameRect(frame()).size;
    CGRect old = frame();
    CGFloat dw = std::max<CGFloat>(size.width, 0) - now.width, dh = std::max<CGFloat>(size.height, 0) - now.height;
    if (dw == 0 && dh == 0) return;
    setFrame(CGRect(old.origin.x, old.origin.y - dh, old.size.width + dw, old.size.height + dh));
}

CGRect NSWindow::contentRectForFrameRect(const CGRect& frame) const
{
    CGFloat bar = host_->barsHeight();
    const QWidget* widget = outerWidget();
    if (!widget->isVisible()) return CGRect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height - bar);
    QRect outer = widget->frameGeometry(), inner = widget->geometry();
    CGFloat left = inner.left() - outer.left(), top = inner.top() - outer.top() + bar;
    CGFloat right = outer.right() - inner.right(), bottom = outer.bottom() - inner.bottom();
    return CGRect(frame.origin.x + left, frame.origin.y + bottom, frame.size.width - left - right,
                  frame.size.height - top - bottom);
}

CGRect NSWindow::contentLayoutRect() const
{
    if (!contentView_) return CGRect();
    CGRect bounds = contentView_->bounds();
    // Below the window's own title strip and its toolbar, which cover the content's top.
    if (host_->strip)
        bounds.size.height =
            std::max<CGFloat>(0, bounds.size.height - host_->strip->frame().size.height - host_->toolbarHeight());
    return bounds;
}

std::shared_ptr<NSScreen> NSWindow::screen() const
{
    QScreen* screen = host_->screen();
    return screen ? std::make_shared<NSScreen>(screen) : nullptr;
}

// Window points are y up from the content view's bottom left; Qt's global points are y down.
CGPoint NSWindow::convertPointToScreen(const CGPoint& point) const
{
    const QWidget* content = contentView_ ? static_cast<const QWidget*>(contentView_) : host_.get();
    QPointF global = content->mapToGlobal(QPointF(point.x, content->height() - point.y));
    return NSScreen::fromQtRect(CGRect(global.x(), global.y(), 0, 0)).origin;
}

CGPoint NSWindow::convertPointFromScreen(const CGPoint& point) const
{
    const QWidget* content = contentView_ ? static_cast<const QWidget*>(contentView_) : host_.get();
    CGPoint global = NSScreen::toQtRect(CGRect(point, CGSize())).origin;
    QPointF local = content->mapFromGlobal(QPointF(global.x, global.y));
    return {local.x(), content->height() - local.y()};
}

// The bottom left corner maps to the bottom left corner: both are y up.
CGRect NSWindow::convertRectToScreen(const CGRect& rect) const
{
    CGRect r = rect.standardized();
    return CGRect(convertPointToScreen(r.origin), r.size);
}

CGRect NSWindow::convertRectFromScreen(const CGRect& rect) const
{
    CGRect r = rect.standardized();
    return CGRect(convertPointFromScreen(r.origin), r.size);
}

void NSWindow::setContentView(NSView* view)
{
    if (view == contentView_) return;
    NSView* old = contentView_;
    contentView_ = view;
    firstResponder_ = nullptr;
    if (old) {
        old->window_ = nullptr;
        delete old;
    }
    if (!view) return;
    if (view->superview()) view->removeFromSuperview().release();
    view->QWidget::setParent(host_.get());
    view->window_ = this;
    // Moves over any view reach the tracking areas of all of them.
    view->setMouseTracking(true);
    view->updateNextResponder();
    QSize size = contentArea().size();
    view->setFrame(CGRect(0, 0, size.width(), size.height()));
    view->placeWidget();
    if (!view->isHidden()) view->QWidget::show();
    host_->placeStrip();
    view->noteWindowChange();
    view->refreshEffectiveAppearance();
    layoutIfNeeded();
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
    // Input methods talk to the widget with the keyboard focus.
    if (auto* view = dynamic_cast<NSView*>(firstResponder_); view && view->inputContext()) view->setFocus(Qt::OtherFocusReason);
    return true;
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
    if (contentViewController_) contentViewController_->notifyAppearance(hook);
    for (const auto& accessory : std::vector(accessories_))
        if (!accessory->isHidden()) accessory->notifyAppearance(hook);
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
    if (host_->strip) host_->strip->refreshEffectiveAppearance();
    if (contentView_) contentView_->refreshEffectiveAppearance();
}

std::shared_ptr<NSAppearance> NSWindow::effectiveAppearance() const
{
    return appearance_ ? appearance_ : NSApplication::shared().effectiveAppearance();
}

bool NSWindow::isVisible() const { return tabGroup_ ? tabGroup_->frameWidget()->isVisible() : host_->isVisible(); }

bool NSWindow::isKeyWindow() const { return NSApplication::shared().keyWindow_ == this; }

void NSWindow::setKeyWindow(NSWindow* window)
{
    NSApplication& application = NSApplication::shared();
    NSWindow* old = application.keyWindow_;
    if (old == window) return;
    application.keyWindow_ = window;
    if (old && old->delegate_) old->delegate_->windowDidResignKey(*old);
    if (window && window->delegate_ && application.keyWindow_ == window) window->delegate_->windowDidBecomeKey(*window);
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
        for (NSWindow* window : NSApplication::shared().windows_)
            if (window->outerWidget() == active && window->isVisible() &&
                (!window->tabGroup_ || window->tabGroup_->selectedWindow() == window))
                return setKeyWindow(window);
    });
}

void NSWindow::makeKeyAndOrderFront()
{
    if (!tabGroup_ && !host_->isVisible())
        if (NSWindow* joined = windowToJoin()) joined->addTabbedWindow(*this, OrderingMode::above);
    if (tabGroup_) {
        setKeyWindow(this);
        QWidget* frame = tabGroup_->frameWidget();
        if (frame->isVisible()) {
            tabGroup_->select(*this);
        } else {
            // The frame shows with this tab: its controllers hear it appear, as a window's do.
            tabGroup_->select(*this);
            contentSizeChanged();
            notifyAppearance(&NSViewController::viewWillAppear);
            frame->show();
            contentSizeChanged();
            notifyAppearance(&NSViewController::viewDidAppear);
        }
        frame->raise();
        frame->activateWindow();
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
    host_->show();
    host_->raise();
    host_->activateWindow();
    contentSizeChanged();
    notifyAppearance(&NSViewController::viewDidAppear);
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

void NSWindow::addTitlebarAccessoryViewController(std::shared_ptr<NSTitlebarAccessoryViewController> controller)
{
    insertTitlebarAccessoryViewController(std::move(controller), long(accessories_.size()));
}

void NSWindow::insertTitlebarAccessoryViewController(std::shared_ptr<NSTitlebarAccessoryViewController> controller,
                                                     long index)
{
    if (!controller || controller->window_) return;
    controller->window_ = this;
    index = std::clamp<long>(index, 0, long(accessories_.size()));
    if (host_->strip) host_->strip->addSubview(controller->view());
    accessories_.insert(accessories_.begin() + index, std::move(controller));
    titlebarAccessoriesChanged();
}

void NSWindow::removeTitlebarAccessoryViewControllerAtIndex(long index)
{
    if (index < 0 || index >= long(accessories_.size())) return;
    auto controller = accessories_[std::size_t(index)];
    accessories_.erase(accessories_.begin() + index);
    controller->window_ = nullptr;
    if (controller->isViewLoaded() && controller->view()->superview()) controller->view()->removeFromSuperview().release();
    titlebarAccessoriesChanged();
}

void NSWindow::titlebarAccessoriesChanged()
{
    host_->placeStrip();
    layoutIfNeeded();
}

void NSWindow::setToolbar(std::shared_ptr<NSToolbar> toolbar)
{
    if (toolbar == toolbar_) return;
    if (toolbar && toolbar->window_) toolbar->window_->setToolbar(nullptr);
    if (toolbar_) {
        toolbar_->qtToolBar()->hide();
        toolbar_->qtToolBar()->setParent(nullptr);
        toolbar_->window_ = nullptr;
    }
    toolbar_ = std::move(toolbar);
    if (toolbar_) {
        toolbar_->qtToolBar()->setParent(host_.get());
        toolbar_->install(this);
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
    if (item.action() == "mergeAllWindows:") {
        if (tabbingMode_ == TabbingMode::disallowed) return false;
        for (NSWindow* other : NSApplication::shared().windows_)
            if (other != this && other->isVisible() && other->tabbingMode_ != TabbingMode::disallowed &&
                other->tabbingIdentifier() == tabbingIdentifier() && (!tabGroup_ || other->tabGroup_ != tabGroup_))
                return true;
        return false;
    }
    return NSResponder::validateMenuItem(item);
}

void NSWindow::toolbarChanged()
{
    host_->placeStrip();
    contentSizeChanged();
    if (contentView_) contentView_->placeWidget();
}

NSButton* NSWindow::standardWindowButton(ButtonType type) const
{
    return host_->strip ? host_->strip->button(type) : nullptr;
}

void NSWindow::performClose()
{
    if (!(styleMask_ & StyleMask::closable)) return;
    if (delegate_ && !delegate_->windowShouldClose(*this)) return;
    close();
}

void NSWindow::performMiniaturize()
{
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
    styleMask_ ^= StyleMask::fullScreen;
    // A window of fixed size fills the screen all the same; it is fixed again at its next frame.
    if (entering) applySizeLimits();
    if (entering) outerWidget()->showFullScreen();
    else outerWidget()->showNormal();
    // The window system may resize later, and a size it keeps brings no resize event: lay out now.
    contentSizeChanged();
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

std::string NSWindow::tabbingIdentifier() const
{
    return tabbingIdentifier_ ? *tabbingIdentifier_ : "NSWindow-" + std::to_string(styleMask_ & ~StyleMask::fullScreen);
}

std::vector<NSWindow*> NSWindow::tabbedWindows() const
{
    if (!tabGroup_ || tabGroup_->windows().size() < 2) return {};
    return tabGroup_->windows();
}

void NSWindow::tabStripChanged() { toolbarChanged(); }

NSWindow* NSWindow::leaveTabGroup()
{
    if (!tabGroup_) return nullptr;
    auto group = tabGroup_;
    return group->remove(*this);
}

NSWindow* NSWindow::windowToJoin() const
{
    if (tabbingMode_ != TabbingMode::preferred) return nullptr;
    auto joins = [this](NSWindow* other) {
        return other && other != this && other->isVisible() && other->tabbingMode_ == TabbingMode::preferred &&
               other->tabbingIdentifier() == tabbingIdentifier();
    };
    NSApplication& application = NSApplication::shared();
    if (joins(application.keyWindow_)) return application.keyWindow_;
    const auto& windows = application.windows_;
    auto last = std::find_if(windows.rbegin(), windows.rend(), joins);
    return last == windows.rend() ? nullptr : *last;
}

void NSWindow::addTabbedWindow(NSWindow& window, OrderingMode ordered)
{
    if (&window == this || window.tabbingMode_ == TabbingMode::disallowed || tabbingMode_ == TabbingMode::disallowed)
        return;
    if (window.tabGroup_) window.leaveTabGroup();
    else if (window.isVisible()) window.orderOut();
    if (!tabGroup_) {
        // This window's widget goes into a new frame in its place, as it was: shown or not, at its geometry.
        const bool shown = host_->isVisible();
        const QRect geometry = host_->geometry();
        auto group = std::make_shared<NSWindowTabGroup>(tabbingIdentifier());
        group->frameWidget()->setGeometry(geometry);
        group->insert(*this, 0);
        group->select(*this);
        if (shown) {
            group->frameWidget()->show();
            group->frameWidget()->activateWindow();
        }
    }
    const auto& windows = tabGroup_->windows();
    std::size_t at = std::size_t(std::find(windows.begin(), windows.end(), this) - windows.begin());
    tabGroup_->insert(window, ordered == OrderingMode::below ? at : at + 1);
}

void NSWindow::selectNextTab() { selectTab(1); }

void NSWindow::selectPreviousTab() { selectTab(-1); }

void NSWindow::selectTab(int step)
{
    auto windows = tabbedWindows();
    if (windows.size() < 2) return;
    auto at = std::find(windows.begin(), windows.end(), tabGroup_->selectedWindow());
    const long count = long(windows.size()), index = at == windows.end() ? 0 : long(at - windows.begin());
    windows[std::size_t(((index + step) % count + count) % count)]->makeKeyAndOrderFront();
}

void NSWindow::moveTabToNewWindow()
{
    if (tabbedWindows().size() < 2) return;
    // A little below and to the right of the frame it leaves.
    CGRect was = frame();
    orderOut();
    setFrame(CGRect(was.origin.x + 24, was.origin.y - 24, was.size.width, was.size.height), false);
    // Shown on its own, not joining the group it left.
    TabbingMode mode = tabbingMode_;
    tabbingMode_ = TabbingMode::automatic;
    makeKeyAndOrderFront();
    tabbingMode_ = mode;
}

void NSWindow::mergeAllWindows()
{
    if (tabbingMode_ == TabbingMode::disallowed) return;
    // The tabs of other groups count as shown while their frames show.
    std::vector<NSWindow*> all;
    for (NSWindow* other : NSApplication::shared().windows_)
        if (other != this && other->isVisible() && other->tabbingMode_ != TabbingMode::disallowed &&
            other->tabbingIdentifier() == tabbingIdentifier() && (!tabGroup_ || other->tabGroup_ != tabGroup_))
            all.push_back(other);
    NSWindow* last = this;
    if (tabGroup_) last = tabGroup_->windows().back();
    for (NSWindow* other : all) {
        last->addTabbedWindow(*other, OrderingMode::above);
        last = other;
    }
    makeKeyAndOrderFront();
}

