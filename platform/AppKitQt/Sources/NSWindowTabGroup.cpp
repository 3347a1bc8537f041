#include "AppKitQt/NSWindowTabGroup.h"

#include "AppKitQt/AppearancePalette.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindow.h"
#include "AppKitGui/QtConversions.h"

#include <QCloseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

// The top-level widget of a group: its windows' widgets fill it, one of them shown.
class NSWindowTabGroup::Frame : public QWidget {
public:
    explicit Frame(NSWindowTabGroup& group) : group_(&group)
    {
        setObjectName("windowTabFrame");
        saveTimer_.setSingleShot(true);
        saveTimer_.setInterval(200);
        QObject::connect(&saveTimer_, &QTimer::timeout, this, [this] {
            if (group_) group_->autosaveFrames();
        });
    }

    // The group goes before its frame, which Qt deletes later.
    void detach() { group_ = nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (!group_) return;
        for (NSWindow* window : group_->windows_) window->qtWidget()->setGeometry(rect());
        if (isVisible()) saveTimer_.start();
    }
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        if (group_ && isVisible()) saveTimer_.start();
    }
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (group_ && event->type() == QEvent::ActivationChange) NSWindow::followActiveWindowLater({});
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The window manager's close button closes the selected tab only; the frame goes with the last one.
        if (!event->spontaneous() || !group_) return QWidget::closeEvent(event);
        event->ignore();
        // The close may end the group, and so this frame's owner: leave it to the next turn.
        QPointer<Frame> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->group_) self->group_->closeSelected();
        });
    }

private:
    NSWindowTabGroup* group_;
    QTimer saveTimer_;
};

// The strip drawn in the appearance of the selected tab's window.
class NSWindowTabGroup::TabBar : public QTabBar {
public:
    TabBar(NSWindowTabGroup& group, QWidget* parent) : QTabBar(parent), group_(&group) {}
    // The group goes before its strip, which goes with the frame.
    void detach() { group_ = nullptr; }
    // At each change of the tabs, and before each paint for a change of appearance since.
    void takeAppearance()
    {
        if (NSWindow* window = group_ ? group_->selected_ : nullptr) {
            QPalette wanted = paletteForAppearance(window->effectiveAppearance(), this);
            if (palette() != wanted) setPalette(wanted);
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        takeAppearance();
        QTabBar::paintEvent(event);
    }

    // A tab gives way down to a readable part of its title, cut in the middle (Qt would go down to a letter at
    // either end); tabs that do not fit at that width scroll, the selected one kept in sight.
    QSize minimumTabSizeHint(int index) const override
    {
        QSize least = QTabBar::minimumTabSizeHint(index);
        const int readable = least.width() + readableCharacters * fontMetrics().averageCharWidth();
        least.setWidth(std::max(least.width(), std::min(tabSizeHint(index).width(), readable)));
        return least;
    }

private:
    // Beyond the few letters Qt keeps of a cut title.
    static constexpr int readableCharacters = 12;

    NSWindowTabGroup* group_;
};

NSWindowTabGroup::NSWindowTabGroup(std::string identifier)
    : identifier_(std::move(identifier)), frame_(new Frame(*this)), tabBar_(new TabBar(*this, frame_))
{
    tabBar_->setObjectName("windowTabBar");
    tabBar_->setDocumentMode(true);
    tabBar_->setTabsClosable(true);
    tabBar_->setExpanding(true);
    tabBar_->setElideMode(Qt::ElideMiddle);
    tabBar_->setUsesScrollButtons(true);
    tabBar_->setFocusPolicy(Qt::NoFocus);
    tabBar_->hide();
    QObject::connect(tabBar_, &QTabBar::tabBarClicked, tabBar_, [this](int index) { tabClicked(index); });
    QObject::connect(tabBar_, &QTabBar::currentChanged, tabBar_, [this](int index) { tabClicked(index); });
    QObject::connect(tabBar_, &QTabBar::tabCloseRequested, tabBar_, [this](int index) { tabCloseRequested(index); });
}

NSWindowTabGroup::~NSWindowTabGroup()
{
    QObject::disconnect(tabBar_, nullptr, nullptr, nullptr);
    static_cast<TabBar*>(tabBar_)->detach();
    frame_->detach();
    frame_->hide();
    frame_->deleteLater();
}

QWidget* NSWindowTabGroup::frameWidget() const { return frame_; }

int NSWindowTabGroup::tabBarHeight() const { return isTabBarVisible() ? tabBar_->sizeHint().height() : 0; }

void NSWindowTabGroup::insert(NSWindow& window, std::size_t index)
{
    index = std::min(index, windows_.size());
    window.setTabGroup({}, shared_from_this());
    QWidget* widget = window.qtWidget();
    widget->setParent(frame_);
    widget->setGeometry(frame_->rect());
    widget->hide();
    windows_.insert(windows_.begin() + long(index), &window);
    {
        QSignalBlocker blocker(tabBar_);
        tabBar_->insertTab(int(index), toQString(window.title()));
        if (selected_) tabBar_->setCurrentIndex(int(std::find(windows_.begin(), windows_.end(), selected_) - windows_.begin()));
    }
    refreshTitles(&window);
    refreshStrip({&window, selected_});
    applySizeLimits();
}

NSWindow* NSWindowTabGroup::remove(NSWindow& window)
{
    auto keep = shared_from_this();
    auto at = std::find(windows_.begin(), windows_.end(), &window);
    if (at == windows_.end()) return nullptr;
    std::size_t index = std::size_t(at - windows_.begin());
    windows_.erase(at);
    QWidget* widget = window.qtWidget();
    if (tabBar_->parentWidget() == widget) {
        tabBar_->hide();
        tabBar_->setParent(frame_);
    }
    {
        QSignalBlocker blocker(tabBar_);
        tabBar_->removeTab(int(index));
    }
    QRect geometry = frame_->geometry();
    widget->hide();
    widget->setParent(nullptr);
    window.leftTabGroup({}, geometry);
    if (selected_ == &window) {
        selected_ = nullptr;
        if (!windows_.empty()) select(*windows_[std::min(index, windows_.size() - 1)]);
    }
    if (windows_.empty()) frame_->hide();
    refreshTitles();
    refreshStrip({selected_});
    return selected_;
}

void NSWindowTabGroup::select(NSWindow& window)
{
    if (std::find(windows_.begin(), windows_.end(), &window) == windows_.end()) return;
    NSWindow* old = selected_;
    QWidget* widget = window.qtWidget();
    if (old == &window && !widget->isHidden()) return;
    const bool shown = frame_->isVisible();
    if (shown && old && old != &window) old->notifyAppearance({}, &NSViewController::viewWillDisappear);
    if (shown) window.notifyAppearance({}, &NSViewController::viewWillAppear);
    selected_ = &window;
    tabBar_->setParent(widget);
    widget->setGeometry(frame_->rect());
    widget->show();
    if (old && old != &window) old->qtWidget()->hide();
    {
        QSignalBlocker blocker(tabBar_);
        tabBar_->setCurrentIndex(int(std::find(windows_.begin(), windows_.end(), &window) - windows_.begin()));
    }
    refreshTitles();
    refreshStrip({old, &window});
    if (shown && old && old != &window) old->notifyAppearance({}, &NSViewController::viewDidDisappear);
    if (shown) window.notifyAppearance({}, &NSViewController::viewDidAppear);
    // The keyboard goes to the selected window's first responder.
    if (auto* view = dynamic_cast<NSView*>(window.firstResponder())) view->setFocus(Qt::OtherFocusReason);
    else if (NSView* content = window.contentView()) content->setFocus(Qt::OtherFocusReason);
}

void NSWindowTabGroup::refreshTitles(NSWindow* window)
{
    // Each new text lays out every tab again: only a text that changed is set.
    auto at = std::find(windows_.begin(), windows_.end(), window);
    if (window && at != windows_.end()) {
        const int index = int(at - windows_.begin());
        QString title = toQString(window->title());
        if (tabBar_->tabText(index) != title) tabBar_->setTabText(index, title);
        tabBar_->setTabToolTip(index, toQString(window->representedFilename()));
    }
    if (!selected_) return;
    // An empty title would have the window manager show the application's name instead.
    frame_->setWindowTitle(selected_->title().empty() ? QStringLiteral(" ") : toQString(selected_->title()));
    frame_->setWindowFilePath(toQString(selected_->representedFilename()));
}

void NSWindowTabGroup::refreshStrip(std::initializer_list<NSWindow*> changed)
{
    static_cast<TabBar*>(tabBar_)->takeAppearance();
    tabBar_->setVisible(isTabBarVisible() && selected_ && tabBar_->parentWidget() == selected_->qtWidget());
    const int height = tabBarHeight();
    if (height != std::exchange(stripHeight_, height)) {
        for (NSWindow* window : std::vector(windows_)) window->tabStripChanged({});
        return;
    }
    // A window may leave the group while another one lays out.
    std::vector<NSWindow*> windows;
    for (NSWindow* window : changed)
        if (window && std::find(windows.begin(), windows.end(), window) == windows.end()) windows.push_back(window);
    for (NSWindow* window : windows)
        if (std::find(windows_.begin(), windows_.end(), window) != windows_.end()) window->tabStripChanged({});
}

QSize NSWindowTabGroup::minimumSize() const
{
    QSize minimum(0, 0);
    for (NSWindow* window : windows_) minimum = minimum.expandedTo(window->minimumHostSize({}));
    return minimum;
}

void NSWindowTabGroup::applySizeLimits() { frame_->setMinimumSize(minimumSize()); }

void NSWindowTabGroup::closeSelected()
{
    if (selected_) selected_->performClose();
}

void NSWindowTabGroup::autosaveFrames()
{
    for (NSWindow* window : windows_) window->autosaveFrame({});
}

void NSWindowTabGroup::tabClicked(int index)
{
    if (index < 0 || std::size_t(index) >= windows_.size()) return;
    windows_[std::size_t(index)]->makeKeyAndOrderFront();
}

void NSWindowTabGroup::tabCloseRequested(int index)
{
    if (index < 0 || std::size_t(index) >= windows_.size()) return;
    NSWindow* window = windows_[std::size_t(index)];
    // The close may end the group, whose strip sent the request: on the next turn.
    std::weak_ptr<NSWindowTabGroup> weak = weak_from_this();
    QTimer::singleShot(0, frame_, [weak, window] {
        auto group = weak.lock();
        if (!group || std::find(group->windows_.begin(), group->windows_.end(), window) == group->windows_.end()) return;
        window->performClose();
    });
}
