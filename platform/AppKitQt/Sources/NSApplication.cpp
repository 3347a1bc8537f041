#include "AppKitQt/NSApplication.h"

#include "AppKit/NSFont.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSWindow.h"
#include "AppKitQt/QtTextMeasurer.h"
#include "Foundation/NSNotificationCenter.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPalette>
#include <QTimer>

#include <algorithm>
#include <chrono>

void QtMainQueueExecutor::scheduleRun()
{
    if (!QCoreApplication::instance()) return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { MainLoop::runPending(); }, Qt::QueuedConnection);
}

void QtMainQueueExecutor::scheduleRun(DispatchTime deadline)
{
    if (deadline == DispatchTime::distantFuture() || !QCoreApplication::instance()) return;
    // The timer must start on the main thread, whichever thread asks.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [deadline] {
            auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline.uptime - DispatchTime::now().uptime);
            QTimer::singleShot(int(std::max<long long>(0, wait.count())), QCoreApplication::instance(),
                               [] { MainLoop::runPending(); });
        },
        Qt::QueuedConnection);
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

class NSApplication::PaletteWatcher : public QObject {
public:
    explicit PaletteWatcher(NSApplication& application) : application_(application) {}

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
            application_.effectiveAppearanceMayHaveChanged();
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

NSApplication& NSApplication::shared()
{
    static NSApplication* application = new NSApplication;
    return *application;
}

NSApplication::NSApplication()
{
    MainLoop::setExecutor(std::make_shared<QtMainQueueExecutor>());
    NSFontProvider::setShared(std::make_shared<QtFontProvider>());
    NSTextMeasurer::setShared(std::make_shared<QtTextMeasurer>());
    NSAppearance::setSource(std::make_shared<QtAppearanceSource>());
    NSGraphicsContext::setBackend(std::make_shared<QtGraphicsBackend>());
    paletteWatcher_ = new PaletteWatcher(*this);
    paletteWatcher_->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(paletteWatcher_);
    keyEquivalentWatcher_ = new KeyEquivalentWatcher(*this);
    keyEquivalentWatcher_->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(keyEquivalentWatcher_);
    implementAction("terminate:", [this](NSObject*) { terminate(); });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, paletteWatcher_, [](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) return;
        auto center = NSNotificationCenter::defaultCenter();
        center->postNotificationName(NSApplicationWillBecomeActiveNotification, &NSApplication::shared());
        center->postNotificationName(NSApplicationDidBecomeActiveNotification, &NSApplication::shared());
    });
}

void NSApplication::run()
{
    if (delegate_) delegate_->applicationDidFinishLaunching();
    NSNotificationCenter::defaultCenter()->postNotificationName(NSApplicationDidFinishLaunchingNotification, this);
    // Work queued before the loop ran.
    MainLoop::runPending();
    running_ = true;
    QApplication::exec();
    running_ = false;
}

void NSApplication::stop() { QCoreApplication::exit(0); }

void NSApplication::terminate()
{
    if (delegate_ && !delegate_->applicationShouldTerminate()) return;
    if (delegate_) delegate_->applicationWillTerminate();
    NSNotificationCenter::defaultCenter()->postNotificationName(NSApplicationWillTerminateNotification, this);
    QCoreApplication::exit(0);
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
    return targetForAction(action);
}

void NSApplication::setMainMenu(std::shared_ptr<NSMenu> menu)
{
    if (mainMenu_) mainMenu_->isMainMenu_ = false;
    mainMenu_ = std::move(menu);
    if (mainMenu_) mainMenu_->isMainMenu_ = true;
    refreshMenuBars();
}

void NSApplication::refreshMenuBars()
{
    for (NSWindow* window : std::vector<NSWindow*>(windows_)) window->refreshMenuBar();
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

void NSApplication::effectiveAppearanceMayHaveChanged()
{
    for (NSWindow* window : std::vector<NSWindow*>(windows_))
        if (window->contentView()) window->contentView()->refreshEffectiveAppearance();
}
