#include "OndrixAppUI/Document/DocumentWindowController.h"

#include "OndrixApp/AppLog.h"

#include "vynTypes/AppId.h"
#include "vynUIExtensions/AppKit/Windows/NSWindow+Helpers.h"

#include <algorithm>
#include <cmath>

namespace ondrix {

namespace {

// Logged before the window is made, as the controller's creation.
std::shared_ptr<DocumentViewController> makeContent(const URL& url, DocumentViewController::Panes panes)
{
    auto controller = std::make_shared<DocumentViewController>(url, panes);
    appLog()->traceInit("init(url:)");
    return controller;
}

}  // namespace

DocumentWindowController::DocumentWindowController(URL url, DocumentViewController::Panes panes)
    : DocumentWindowController(makeContent(url, panes), url)
{
}

DocumentWindowController::DocumentWindowController(std::shared_ptr<DocumentViewController> controller, URL url)
    : WindowController(qo::makeWindow<qo::Window>(qo::NSWindowStyle::default_, CGRect(CGPoint(), contentSize)),
                       controller),
      documentViewController_(std::move(controller)),
      url_(std::move(url))
{
}

DocumentWindowController::~DocumentWindowController()
{
    if (øwindow()->delegate() == this) øwindow()->setDelegate(nullptr);
    appLog()->traceDeinit("deinit");
}

const std::string& DocumentWindowController::frameAutosaveName()
{
    if (!frameAutosaveName_) frameAutosaveName_ = qo::AppId::shared()->key("restoration", "document");
    return *frameAutosaveName_;
}

void DocumentWindowController::setupUI()
{
    WindowController::setupUI();
    NSWindow& window = *øwindow();
    // A new document window joins the shown one as a tab.
    window.setTabbingMode(NSWindow::TabbingMode::preferred);
    window.setTitleWithRepresentedFilename(url_.path());
    setShouldCascadeWindows(false);
    // The XML pane takes the keyboard from the start, so that the document's commands answer before any
    // click; the panes are hidden until the document is read, and so in no key-view loop yet. Panes made later
    // take it then.
    window.setInitialFirstResponder(documentViewController_->keyboardView());
    window.setFrameAutosaveName(frameAutosaveName());
    if (window.setFrameUsingName(frameAutosaveName())) return;
    auto screen = window.screen();
    if (!screen) return;
    CGRect frame = screen->visibleFrame().insetBy(defaultInsetX, defaultInsetY);
    // On a small screen the insets would leave less than the panes need: the window grows about its centre to
    // the content's smallest size.
    const CGSize minimum = window.contentView()->fittingSize();
    const CGSize content = window.contentRectForFrameRect(frame).size;
    const CGFloat wider = std::max<CGFloat>(minimum.width - content.width, 0);
    const CGFloat taller = std::max<CGFloat>(minimum.height - content.height, 0);
    window.setFrame(frame.insetBy(-std::ceil(wider / 2), -std::ceil(taller / 2)), false);
}

void DocumentWindowController::setupHandlers()
{
    WindowController::setupHandlers();
    øwindow()->setDelegate(this);
    // The usual close path, so that the owner hears `close`.
    documentViewController_->onClose().set([weak = NSWeakReference<DocumentWindowController>(this)] {
        if (auto* controller = weak.get()) controller->øwindow()->performClose();
    });
}

bool DocumentWindowController::windowShouldClose(NSWindow&)
{
    send(Event::close);
    return true;
}

void DocumentWindowController::windowDidBecomeKey(NSWindow&) { send(Event::becomeKey); }

void DocumentWindowController::windowDidResignKey(NSWindow&) { send(Event::resignKey); }

void DocumentWindowController::send(Event event) const
{
    if (eventHandler) eventHandler(event);
}

}  // namespace ondrix
