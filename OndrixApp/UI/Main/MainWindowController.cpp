/*
 * Makes the main window, gives it its content and ties the two together. The content controller is
 * made first, because the base class takes it at construction and the handlers later reach it
 * through the kept pointer. When the content reports that its last tab has closed, the handler
 * closes the window and fires this controller's own onClose. A close asked of the window itself
 * passes through windowShouldClose, which clears the documents before agreeing.
 */
#include "OndrixAppUI/Main/MainWindowController.h"

#include "OndrixApp/AppLog.h"

#include "vynTypes/AppId.h"

namespace ondrix {

namespace {

// Logged before the window is made, as the controller's creation.
std::shared_ptr<MainViewController> makeContent()
{
    auto controller = std::make_shared<MainViewController>();
    appLog()->traceInit();
    return controller;
}

}  // namespace

MainWindowController::MainWindowController() : MainWindowController(makeContent()) {}

// The base is initialised before the member, so it gets its copy of the pointer before the move
// empties the parameter.
MainWindowController::MainWindowController(std::shared_ptr<MainViewController> controller)
    : WindowController(controller, contentSize), mainViewController_(std::move(controller))
{
}

MainWindowController::~MainWindowController()
{
    // A delegate set by someone else in the meantime is left in place.
    if (øwindow()->delegate() == this) øwindow()->setDelegate(nullptr);
    appLog()->traceDeinit();
}

const std::string& MainWindowController::frameAutosaveName()
{
    if (!frameAutosaveName_) frameAutosaveName_ = qo::AppId::shared()->key("restoration", "mainWindow");
    return *frameAutosaveName_;
}

void MainWindowController::installContentViewController()
{
    NSWindow& window = *øwindow();
    window.setFrameAutosaveName(frameAutosaveName());
    if (!window.setFrameUsingName(frameAutosaveName())) window.center();
    WindowController::installContentViewController();
}

void MainWindowController::setupUI()
{
    WindowController::setupUI();
    øwindow()->setTabbingMode(NSWindow::TabbingMode::disallowed);
    // Cascading would shift the window away from the frame just restored.
    setShouldCascadeWindows(false);
}

void MainWindowController::setupHandlers()
{
    WindowController::setupHandlers();
    øwindow()->setDelegate(this);
    // This controller owns the content that holds these handlers, so a strong reference would keep
    // both alive for good.
    const NSWeakReference<MainWindowController> weak(this);
    mainViewController_->onClose.set([weak] {
        MainWindowController* controller = weak.get();
        if (!controller) return;
        controller->øwindow()->close();
        controller->onClose.fire();
    });
    // With no document shown, the title stays as it was.
    mainViewController_->onSelectDocument.set(std::nullopt, [weak](const std::optional<URL>& url) {
        MainWindowController* controller = weak.get();
        if (controller && url) controller->øwindow()->setTitleWithRepresentedFilename(url->path());
    });
}

bool MainWindowController::windowShouldClose(NSWindow&)
{
    MainViewController& content = *mainViewController_;
    content.tabBarView().setTabs({});
    // Taking the last item at each turn shortens the list until the loop ends.
    DocumentsTabViewController& documents = *content.documentsTabViewController();
    while (!documents.tabViewItems().empty()) documents.removeTabViewItem(documents.tabViewItems().back().get());
    content.onSelectDocument.fire(std::nullopt);
    onClose.fire();
    return true;
}

}  // namespace ondrix
