#pragma once
// What the pieces of NSWindow (NSWindow.cpp and its NSWindow+Topic.cpp files) share: the title strip a
// frameless window draws, and the Qt widget that hosts the window. Private to AppKitQt.

#include "AppKitQt/NSWindow.h"

#include "AppKitQt/NSButton.h"
#include "AppKitQt/NSToolbar.h"
#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindowTabGroup.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/NSNotificationCenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ns_window_detail {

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

} // namespace ns_window_detail

using ns_window_detail::TitleStrip;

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
