#include "AppKitQt/NSApplication.h"

#include "AppKit/NSFont.h"
#include "AppKit/NSWorkspace.h"
#include "AppKitQt/AppearancePalette.h"
#include "AppKitGui/DesktopFileViewer.h"
#include "AppKitQt/ErrorAlert.h"
#include "AppKitQt/NSDocumentController.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSMenuItem.h"
#include "AppKitQt/NSWindow.h"
#include "AppKitQt/QtTextMeasurer.h"
#include "AppKitQt/SingleInstanceChannel.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/NSNotificationCenter.h"

#include "Foundation/ProcessInfo.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>

// Qt's own timers of two seconds or more are coarse and may wake the loop a little before the deadline, when
// the work is not due yet; a precise one wakes it at the millisecond.
struct QtMainQueueExecutor::DeadlineTimer {
    QPointer<QTimer> timer;
    DispatchTime armedFor;
};

namespace {

const QEvent::Type mainQueueRunEvent = QEvent::Type(QEvent::registerEventType());

// How long one run of the main queue may hold the loop: short blocks queued together, each within its own budget,
// would otherwise add up to one long turn.
constexpr auto mainQueueRunBudget = std::chrono::milliseconds(8);

// Receives the posted runs. Qt posts its paints at low priority, behind everything at normal priority: a run
// posted at normal priority, queueing more work that posts the next, would hold every paint back until the
// chain ended. At low priority too, a run waits behind the paints posted before it, and the loop polls for
// input and timers between two runs.
class MainQueueRunReceiver : public QObject {
public:
    // Whether a run is posted and not yet begun: one is enough, since a run takes every block queued before it.
    std::atomic<bool> isPosted = false;

    bool event(QEvent* event) override
    {
        if (event->type() != mainQueueRunEvent) return QObject::event(event);
        // Cleared first, so that blocks queued by this run post the next one.
        isPosted = false;
        MainLoop::runPendingFor(mainQueueRunBudget);
        return true;
    }
};

}  // namespace

// Lives on the main thread, with the Qt application as its parent.
struct QtMainQueueExecutor::PostedRun {
    QPointer<MainQueueRunReceiver> receiver;
};

QtMainQueueExecutor::QtMainQueueExecutor()
    : deadlineTimer_(std::make_unique<DeadlineTimer>()), postedRun_(std::make_unique<PostedRun>())
{
    if (QCoreApplication::instance()) {
        postedRun_->receiver = new MainQueueRunReceiver;
        postedRun_->receiver->setParent(QCoreApplication::instance());
    }
}

QtMainQueueExecutor::~QtMainQueueExecutor()
{
    if (!MainLoop::isMainThread()) return;
    if (deadlineTimer_->timer) delete deadlineTimer_->timer;
    if (postedRun_->receiver) delete postedRun_->receiver.data();
}

void QtMainQueueExecutor::scheduleRun()
{
    MainQueueRunReceiver* receiver = postedRun_->receiver.data();
    if (!QCoreApplication::instance() || !receiver || receiver->isPosted.exchange(true)) return;
    QCoreApplication::postEvent(receiver, new QEvent(mainQueueRunEvent), Qt::LowEventPriority);
}

void QtMainQueueExecutor::scheduleRun(DispatchTime deadline)
{
    if (deadline == DispatchTime::distantFuture() || !QCoreApplication::instance()) return;
    if (MainLoop::isMainThread()) return arm(deadline);
    // The timer lives on the main thread, whichever thread asks.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [executor = weak_from_this(), deadline] {
            if (auto strong = executor.lock()) strong->arm(deadline);
        },
        Qt::QueuedConnection);
}

void QtMainQueueExecutor::arm(DispatchTime deadline)
{
    DeadlineTimer& state = *deadlineTimer_;
    if (!state.timer) {
        if (!QCoreApplication::instance()) return;
        state.timer = new QTimer(QCoreApplication::instance());
        state.timer->setSingleShot(true);
        state.timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(state.timer, &QTimer::timeout, [] { MainLoop::runDueTimers(); });
    }
    if (state.timer->isActive() && state.armedFor <= deadline) return;
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline.uptime - DispatchTime::now().uptime);
    // A deadline beyond a day is met by the run the day's timer makes, which asks again.
    constexpr long long longestWait = 24LL * 3600 * 1000;
    state.armedFor = deadline;
    state.timer->start(int(std::clamp<long long>(wait.count(), 0, longestWait)));
}

bool QtFontProvider::hasFamily(std::string_view family) const
{
    return QFontDatabase::hasFamily(QString::fromUtf8(family.data(), qsizetype(family.size())));
}

std::string QtFontProvider::systemFontFamily() const
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
}

NSFontProvider::Metrics QtFontProvider::metrics(const NSFont& font) const
{
    // Measured at a large pixel size and scaled, so that points stay pixels and sizes need not be whole.
    constexpr int reference = 100;
    QFont qfont(QString::fromStdString(font.familyName()));
    qfont.setPixelSize(reference);
    QFontMetricsF measured(qfont);
    CGFloat scale = font.pointSize() / reference;
    return {measured.ascent() * scale, -measured.descent() * scale, measured.leading() * scale};
}

std::shared_ptr<NSAppearance> QtAppearanceSource::effectiveAppearance() const
{
    return NSApplication::shared().effectiveAppearance();
}

// Follows the system's palette, which may change the effective appearance, and gives each pop-up that Qt
// shows (a menu, a drop-down list) the appearance of what it opens from, unless its owner gives it one.
class NSApplication::PaletteWatcher : public QObject {
public:
    explicit PaletteWatcher(NSApplication& application) : application_(application) {}

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
            application_.effectiveAppearanceMayHaveChanged();
        if (event->type() == QEvent::Show && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            if (widget->windowType() == Qt::Popup && !isPopUpAppearanceOwned(*widget) &&
                (qobject_cast<QMenu*>(widget) || widget->parentWidget()))
                takePopUpAppearance(*widget, appearanceOfPopUp(*widget));
        }
        return false;
    }

private:
    NSApplication& application_;
};

// Offers key presses to the main menu before the widget with the keyboard sees them, as key equivalents
// take precedence; a press that no enabled item takes goes on to the widget.
class NSApplication::KeyEquivalentWatcher : public QObject {
public:
    explicit KeyEquivalentWatcher(NSApplication& application) : application_(application) {}

    bool eventFilter(QObject* object, QEvent* event) override
    {
        // A press that a plain Qt widget leaves to its parent comes by again, and is offered again.
        if (event->type() != QEvent::KeyPress || !application_.mainMenu_ || !object->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(object);
        return application_.mainMenu_->performKeyEquivalent(NSEvent::fromQt(*event, *widget));
    }

private:
    NSApplication& application_;
};

namespace {

// Qt keeps the count and the vector for the life of its application.
QApplication* makeQtApplication()
{
    static std::vector<std::string> arguments = ProcessInfo::processInfo()->arguments();
    static std::vector<char*> argv;
    static int argc = 0;
    if (arguments.empty()) arguments.push_back("ondrix");
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    argc = int(arguments.size());
    return new QApplication(argc, argv.data());
}

// SIGTERM and SIGINT reach the event loop through a pipe, the one thing a handler may safely touch.
int signalPipe[2] = {-1, -1};

extern "C" void noteTerminationSignal(int)
{
    int saved = errno;
    char byte = 1;
    [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// Installs the handlers for the life of the object and restores the ones before.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> terminate)
    {
        if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
        notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [terminate = std::move(terminate)] {
            char buffer[16];
            while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {}
            terminate();
        });
        struct sigaction action = {};
        action.sa_handler = noteTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        installed_ = ::sigaction(SIGTERM, &action, &previousTerm_) == 0 && ::sigaction(SIGINT, &action, &previousInt_) == 0;
    }
    ~TerminationSignals()
    {
        if (!installed_) return;
        ::sigaction(SIGTERM, &previousTerm_, nullptr);
        ::sigaction(SIGINT, &previousInt_, nullptr);
    }

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previousTerm_ = {}, previousInt_ = {};
    bool installed_ = false;
};

}  // namespace

NSApplication& NSApplication::shared()
{
    if (!instance_) new NSApplication;
    return *instance_;
}

NSApplication::NSApplication()
{
    // Set first, so that what the subclass's construction reaches finds this object.
    instance_ = this;
    if (!QCoreApplication::instance()) makeQtApplication();
    // Whether the run ends with the last window is the delegate's choice.
    QApplication::setQuitOnLastWindowClosed(false);
    MainLoop::setExecutor(std::make_shared<QtMainQueueExecutor>());
    NSFontProvider::setShared(std::make_shared<QtFontProvider>());
    NSTextMeasurer::setShared(std::make_shared<QtTextMeasurer>());
    NSAppearance::setSource(std::make_shared<QtAppearanceSource>());
    NSGraphicsContext::setBackend(std::make_shared<QtGraphicsBackend>());
    // A viewer installed before the application was made stays.
    if (!NSWorkspace::sharedWorkspace().fileViewer())
        NSWorkspace::sharedWorkspace().setFileViewer(std::make_shared<DesktopFileViewer>());
    reportedAppearance_ = effectiveAppearance();
    paletteWatcher_ = new PaletteWatcher(*this);
    paletteWatcher_->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(paletteWatcher_);
    keyEquivalentWatcher_ = new KeyEquivalentWatcher(*this);
    keyEquivalentWatcher_->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(keyEquivalentWatcher_);
    implementAction("terminate:", [this](NSObject*) { terminate(); });
    installStandardActions();
    NSNotificationCenter::defaultCenter()->addObserverForName(
        NSWindowWillCloseNotification, nullptr, nullptr, [this](const NSNotification&) {
            // Once the closing is over.
            DispatchQueue::main().async([this] { lastWindowClosed(); });
        });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, paletteWatcher_, [](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) return;
        auto center = NSNotificationCenter::defaultCenter();
        center->postNotificationName(NSApplicationWillBecomeActiveNotification, &NSApplication::shared());
        center->postNotificationName(NSApplicationDidBecomeActiveNotification, &NSApplication::shared());
    });
}

NSApplication::~NSApplication() = default;

void NSApplication::run()
{
    handedOver_ = false;
    if (!singleInstanceName_.empty() && !singleInstance_ && handOverOrListen()) {
        handedOver_ = true;
        return;
    }
    TerminationSignals termination([this] { terminate(); });
    stopRequested_ = false;
    finishLaunching();
    // Work queued before the loop ran; it may already end the run.
    MainLoop::runPending();
    running_ = !stopRequested_;
    if (running_) QApplication::exec();
    running_ = false;
}

namespace {

std::vector<std::string> launchDocumentPaths()
{
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments()) arguments.push_back(argument.toStdString());
    return NSApplication::documentPaths(arguments);
}

}  // namespace

void NSApplication::setSingleInstanceName(std::string name)
{
    if (name == singleInstanceName_) return;
    singleInstanceName_ = std::move(name);
    singleInstance_.reset();
}

bool NSApplication::handOverOrListen()
{
    auto channel = std::make_unique<SingleInstanceChannel>(singleInstanceName_);
    auto outcome = channel->handOverOrListen({launchDocumentPaths()}, [this](const SingleInstanceChannel::Message& message) {
        handleLaterStart(message.paths);
    });
    if (outcome == SingleInstanceChannel::Outcome::listening) singleInstance_ = std::move(channel);
    return outcome == SingleInstanceChannel::Outcome::handedOver;
}

void NSApplication::handleLaterStart(const std::vector<std::string>& paths)
{
    // As a click on the application's icon does, a later start shows a hidden application again.
    unhide();
    if (!delegate_) return;
    if (!paths.empty()) return openDocuments(paths);
    bool hasVisibleWindows = std::any_of(windows_.begin(), windows_.end(), [](NSWindow* window) { return window->isVisible(); });
    delegate_->applicationShouldHandleReopen(hasVisibleWindows);
}

void NSApplication::openDocuments(const std::vector<std::string>& paths)
{
    if (!delegate_ || paths.empty()) return;
    if (paths.size() == 1) delegate_->applicationOpenFile(paths.front());
    else delegate_->applicationOpenFiles(paths);
}

void NSApplication::finishLaunching()
{
    auto center = NSNotificationCenter::defaultCenter();
    if (delegate_) delegate_->applicationWillFinishLaunching();
    center->postNotificationName(NSApplicationWillFinishLaunchingNotification, this);
    auto paths = launchDocumentPaths();
    openDocuments(paths);
    if (delegate_) delegate_->applicationDidFinishLaunching();
    center->postNotificationName(NSApplicationDidFinishLaunchingNotification, this);
}

std::vector<std::string> NSApplication::documentPaths(const std::vector<std::string>& arguments)
{
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.starts_with("-")) {
            // "-key value" of the user defaults; "--option" and "-" stand alone.
            if (argument.size() > 1 && argument[1] != '-' && i + 1 < arguments.size()) ++i;
            continue;
        }
        if (argument.empty()) continue;
        std::error_code error;
        auto absolute = std::filesystem::absolute(argument, error);
        paths.push_back(error ? argument : absolute.lexically_normal().string());
    }
    return paths;
}

void NSApplication::setWindowsMenu(std::shared_ptr<NSMenu> menu)
{
    windowsMenu_ = std::move(menu);
    if (!windowsMenu_) return;
    const auto& items = windowsMenu_->items();
    auto has = [&](const char* action) {
        return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item->action() == Selector(action); });
    };
    if (has("selectNextTab:")) return;
    auto bringAll = std::find_if(items.begin(), items.end(), [](const auto& item) { return item->action() == Selector("arrangeInFront:"); });
    long at = long(bringAll - items.begin());
    // A separator stands between the tab items and what follows or precedes them.
    const bool before = bringAll != items.end();
    if (!before && !items.empty() && !items.back()->isSeparatorItem()) windowsMenu_->insertItem(NSMenuItem::separatorItem(), at++);
    // AppKit's Control-Tab and Control-Shift-Tab: this platform's Command modifier is the Control key.
    using Flags = NSEvent::ModifierFlags;
    const struct {
        const char* title;
        const char* action;
        const char* key;
        std::uint64_t modifiers;
    } tabItems[] = {
        {"Show Previous Tab", "selectPreviousTab:", "\t", Flags::command | Flags::shift},
        {"Show Next Tab", "selectNextTab:", "\t", Flags::command},
        {"Move Tab to New Window", "moveTabToNewWindow:", "", 0},
        {"Merge All Windows", "mergeAllWindows:", "", 0},
    };
    for (const auto& tab : tabItems) {
        auto item = std::make_shared<NSMenuItem>(tab.title, Selector(tab.action), tab.key);
        if (*tab.key) item->setKeyEquivalentModifierMask(tab.modifiers);
        windowsMenu_->insertItem(std::move(item), at++);
    }
    if (before && !items[std::size_t(at)]->isSeparatorItem()) windowsMenu_->insertItem(NSMenuItem::separatorItem(), at);
}

void NSApplication::refreshWindowItems()
{
    struct Entry {
        NSWindow* window;
        std::string title;
        bool isKey;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> wanted;
    for (NSWindow* window : windows_)
        if (window->isVisible() && (window->styleMask() & NSWindow::StyleMask::titled) &&
            !window->isExcludedFromWindowsMenu() && !window->title().empty())
            wanted.push_back({window, window->title(), window == keyWindow_});
    std::vector<Entry> shown;
    for (const auto& item : windowItems_)
        if (!item->isSeparatorItem())
            shown.push_back({static_cast<NSWindow*>(item->target()), item->title(), item->state() == NSControlStateValueOn});
    const bool inMenu = std::all_of(windowItems_.begin(), windowItems_.end(),
                                    [this](const auto& item) { return item->menu() == windowsMenu_.get(); });
    if (wanted == shown && inMenu) return;
    for (const auto& item : std::exchange(windowItems_, {}))
        if (NSMenu* menu = item->menu()) menu->removeItem(item);
    if (wanted.empty()) return;
    if (!windowsMenu_->items().empty() && !windowsMenu_->items().back()->isSeparatorItem())
        windowItems_.push_back(NSMenuItem::separatorItem());
    for (const Entry& entry : wanted) {
        auto item = std::make_shared<NSMenuItem>(entry.title, Selector("makeKeyAndOrderFront:"));
        item->setTarget(entry.window);
        item->setState(entry.isKey ? NSControlStateValueOn : NSControlStateValueOff);
        windowItems_.push_back(std::move(item));
    }
    for (const auto& item : windowItems_) windowsMenu_->addItem(item);
}

void NSApplication::lastWindowClosed()
{
    if (!running_) return;
    for (NSWindow* window : windows_)
        if (window->isVisible()) return;
    if (delegate_ && delegate_->applicationShouldTerminateAfterLastWindowClosed()) terminate();
}

void NSApplication::stop()
{
    stopRequested_ = true;
    QCoreApplication::exit(0);
}

void NSApplication::terminate()
{
    if (delegate_ && !delegate_->applicationShouldTerminate()) return;
    if (delegate_) delegate_->applicationWillTerminate();
    NSNotificationCenter::defaultCenter()->postNotificationName(NSApplicationWillTerminateNotification, this);
    stop();
}

bool NSApplication::setActivationPolicy(ActivationPolicy policy)
{
    activationPolicy_ = policy;
    return true;
}

void NSApplication::activateIgnoringOtherApps(bool)
{
    for (NSWindow* window : windows_)
        if (window->isVisible()) {
            window->qtWidget()->raise();
            window->qtWidget()->activateWindow();
            return;
        }
}

bool NSApplication::sendAction(const Selector& action, ActionTarget* target, NSObject* sender)
{
    ActionTarget* receiver = targetForAction(action, target, sender);
    return receiver && receiver->tryToPerform(action, sender);
}

ActionTarget* NSApplication::targetForAction(const Selector& action, ActionTarget* target, NSObject*)
{
    if (target) return target->targetForAction(action);
    if (keyWindow_)
        if (ActionTarget* receiver = keyWindow_->firstResponder()->targetForAction(action)) return receiver;
    if (ActionTarget* receiver = targetForAction(action)) return receiver;
    NSDocumentController* documents = NSDocumentController::existingSharedDocumentController();
    return documents ? documents->targetForAction(action) : nullptr;
}

void NSApplication::presentError(const NSError& error) { showErrorAlert(error, nullptr, effectiveAppearance()); }

void NSApplication::setMainMenu(std::shared_ptr<NSMenu> menu)
{
    if (mainMenu_) mainMenu_->setIsMainMenu({}, false);
    mainMenu_ = std::move(menu);
    if (mainMenu_) mainMenu_->setIsMainMenu({}, true);
    refreshMenuBars();
}

void NSApplication::removeWindow(Badge<NSWindow>, NSWindow* window)
{
    if (keyWindow_ == window) keyWindow_ = nullptr;
    std::erase(windows_, window);
}

void NSApplication::refreshMenuBars()
{
    for (NSWindow* window : std::vector<NSWindow*>(windows_)) window->refreshMenuBar({});
}

void NSApplication::setAppearance(std::shared_ptr<NSAppearance> appearance)
{
    appearance_ = std::move(appearance);
    effectiveAppearanceMayHaveChanged();
}

std::shared_ptr<NSAppearance> NSApplication::effectiveAppearance() const
{
    if (appearance_) return appearance_;
    bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    return NSAppearance::appearanceNamed(dark ? NSAppearanceNameDarkAqua : NSAppearanceNameAqua);
}

Any NSApplication::valueForKey(const std::string& key) const
{
    if (key != effectiveAppearanceKeyPath.name) return NSResponder::valueForKey(key);
    auto appearance = announcingAppearance_ ? reportedAppearance_ : effectiveAppearance();
    return appearance ? Any(appearance) : Any();
}

void NSApplication::effectiveAppearanceMayHaveChanged()
{
    if (auto current = effectiveAppearance(); current != reportedAppearance_) {
        // The old value is read during the will-change notice, after the change has already happened.
        announcingAppearance_ = true;
        willChangeValueForKey(effectiveAppearanceKeyPath.name);
        announcingAppearance_ = false;
        reportedAppearance_ = std::move(current);
        didChangeValueForKey(effectiveAppearanceKeyPath.name);
    }
    for (NSWindow* window : std::vector<NSWindow*>(windows_)) window->takeAppearance({});
}
