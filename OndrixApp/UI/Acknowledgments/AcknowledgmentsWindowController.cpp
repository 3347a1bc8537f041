/*
 * Puts the acknowledgments screen in a window and keeps the title in step with the selection. The
 * public constructor makes the screen and passes it to the private one. setup then listens to
 * onSelected, becomes the window's delegate, which is how a closing window reaches onClose, and
 * sets the first title.
 */
#include "OndrixAppUI/Acknowledgments/AcknowledgmentsWindowController.h"

#include "OndrixApp/AppLog.h"
#include "OndrixApp/L10n.h"

#include "vynFoundationExtensions/CGGeometryExtensions.h"

namespace ondrix {

namespace {

// Logged first, as the controller's creation.
std::shared_ptr<AcknowledgmentsViewController> makeContent()
{
    appLog()->traceInit();
    return std::make_shared<AcknowledgmentsViewController>();
}

}  // namespace

AcknowledgmentsWindowController::AcknowledgmentsWindowController() : AcknowledgmentsWindowController(makeContent()) {}

// The base is initialised before the member, so it receives the pointer before the move empties
// the parameter.
AcknowledgmentsWindowController::AcknowledgmentsWindowController(
    std::shared_ptr<AcknowledgmentsViewController> viewController)
    : WindowController(viewController, qo::defaultWindowSize), viewController_(std::move(viewController))
{
}

AcknowledgmentsWindowController::~AcknowledgmentsWindowController()
{
    if (øwindow()->delegate() == this) øwindow()->setDelegate(nullptr);
    appLog()->traceDeinit();
}

void AcknowledgmentsWindowController::setup()
{
    WindowController::setup();
    const NSWeakReference<AcknowledgmentsWindowController> weak(this);
    viewController_->onSelected.set(std::nullopt, [weak](const AcknowledgmentItem& item) {
        if (auto* controller = weak.get()) controller->updateTitle(item);
    });
    NSWindow& window = *øwindow();
    window.setDelegate(this);
    using Behavior = NSWindow::CollectionBehavior;
    window.setCollectionBehavior(Behavior::moveToActiveSpace | Behavior::fullScreenAuxiliary |
                                 Behavior::fullScreenDisallowsTiling);
    // A selection made before the handler above was set has not reached the title, so the first
    // one is read from the controller.
    updateTitle(viewController_->selectedItem());
}

void AcknowledgmentsWindowController::updateTitle(const std::optional<AcknowledgmentItem>& item)
{
    std::string title = L10n::Menu::Help::acknowledgments();
    if (item) title += ": " + item->id;
    øwindow()->setTitle(std::move(title));
}

void AcknowledgmentsWindowController::windowWillClose(NSWindow&) { onClose.fire(); }

}  // namespace ondrix
