/*
 * Runs the content of a document window: a model processes the URL, and its events drive a loading
 * view, two panes and a status bar. The parts are made on first use; panes that wait are installed
 * when the split view or the bar is first asked for after setup, for instance by the first result.
 * A result shows its files at once, then its XML, which two workers prepare and the main thread
 * shows when both halves are in. The counter results_ lets work for an older result drop out, and
 * the workers touch none of the controller's members.
 */
#include "OndrixAppUI/Document/DocumentViewController.h"

#include "OndrixAppUI/Preview/FilesTabViewController.h"
#include "OndrixAppUI/Preview/FilesViewController.h"
#include "OndrixAppUI/Report/ReportWindow.h"

#include "OndrixApp/App.h"
#include "OndrixApp/AppLog.h"
#include "OndrixApp/Services/Analytics/AnalyticsEvent.h"
#include "OndrixApp/Services/Analytics/AnalyticsModel.h"
#include "OndrixApp/Services/ReportModel.h"
#include "OndrixApp/Services/ServiceFactory.h"
#include "OndrixApp/Settings/Persisted/AppSettings.h"
#include "OndrixApp/Settings/Persisted/UISettings.h"

#include "Dispatch/DispatchQueue.h"
#include "vynFoundationObservables/NSViewControllerAsObservable.h"
#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Containers/NSSplitView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include <optional>
#include <string>
#include <utility>

namespace ondrix {

namespace {

// Two nodes of which the second is null give "[first, nil]", and no nodes give "[]"; a length
// above 1 means that something already follows the bracket.
std::string describing(const FilesTabViewController::Nodes& nodes)
{
    std::string text = "[";
    for (const auto& node : nodes) {
        if (text.size() > 1) text += ", ";
        text += node ? qo::description(node->debugInfo()) : "nil";
    }
    return text + "]";
}

// The controller and the children whose views are within its view, as a window tells them of its appearance.
void sendAppearance(NSViewController& controller, void (NSViewController::*hook)())
{
    (controller.*hook)();
    // The children are copied first, as a hook may add or remove some. isViewLoaded() is asked
    // before view(), which would load the view.
    for (const auto& child : std::vector(controller.childViewControllers()))
        if (child->isViewLoaded() && child->view()->isDescendantOf(controller.view())) sendAppearance(*child, hook);
}

}  // namespace

DocumentViewController::DocumentViewController(URL url, Panes panes) : panes_(panes), url_(std::move(url))
{
    appLog()->traceInit("init(url:)");
    implementAction("reloadDocument", [this](NSObject*) { reloadDocument(); });
    implementAction("toggleDocumentHighlighting", [this](NSObject*) { toggleDocumentHighlighting(); });
    implementAction("fontSizeIncrease", [this](NSObject*) { fontSizeIncrease(); });
    implementAction("fontSizeDecrease", [this](NSObject*) { fontSizeDecrease(); });
    implementAction("fontSizeReset", [this](NSObject*) { fontSizeReset(); });
}

DocumentViewController::~DocumentViewController()
{
    // Keeps a window that closes during the teardown from calling back into the controller.
    if (reportWindow_) reportWindow_->onClose().reset();
    appLog()->traceDeinit("deinit");
}

qo::View& DocumentViewController::contentView()
{
    return contentView_.get([] { return qo::make<qo::View>(); });
}

const std::shared_ptr<DocumentProcessingModel>& DocumentViewController::model()
{
    if (!model_) model_ = DocumentProcessingModel::make(url_);
    return model_;
}

DocumentLoadingView& DocumentViewController::loadingView()
{
    if (!loadingView_) loadingView_.reset(qo::make<DocumentLoadingView>(model()));
    return *loadingView_;
}

DocumentStatusBarView& DocumentViewController::statusBarView()
{
    // Waiting panes go in whole, with layout and handlers, before a caller gets the bar;
    // installWaitingPanes() itself comes back here with panesWait_ already false.
    if (panesWait_) installWaitingPanes();
    return statusBarView_.get([this] { return qo::make<DocumentStatusBarView>(model()); });
}

const std::shared_ptr<DocumentSplitViewController>& DocumentViewController::splitViewController()
{
    if (panesWait_) installWaitingPanes();
    if (!splitViewController_) splitViewController_ = std::make_shared<DocumentSplitViewController>();
    return splitViewController_;
}

// Null without panes: asking for the XML pane itself would install waiting ones.
NSView* DocumentViewController::keyboardView() { return hasPanes() ? xibPreviewView().qor_textView() : nullptr; }

CGSize DocumentViewController::panesFittingSize()
{
    // Every new window's panes start alike, stacked, whatever the document: measured once, on panes made for it.
    static const CGSize size = [] {
        // The controller measured here must be one with panes, since setupLayout() on one without
        // them calls this method again while the static is still being initialized.
        auto measured = std::make_shared<DocumentViewController>(URL::fileURLWithPath("/"));
        return measured->view()->fittingSize();
    }();
    return size;
}

const std::shared_ptr<NSLayoutConstraint>& DocumentViewController::statusBarHeihgt()
{
    if (!statusBarHeihgt_) {
        DocumentStatusBarView& bar = statusBarView();
        statusBarHeihgt_ = bar.heightAnchor().constraintEqualToConstant(bar.fittingSize().height);
    }
    return statusBarHeihgt_;
}

const std::shared_ptr<AnalyticsModel>& DocumentViewController::analytics()
{
    if (!analytics_) analytics_ = App::shared().serviceFactory()->makeAnalyticsModel();
    return analytics_;
}

const std::shared_ptr<UISettings>& DocumentViewController::uiSettings()
{
    if (!uiSettings_) uiSettings_ = std::make_shared<UISettings>();
    return uiSettings_;
}

XibPreviewView& DocumentViewController::xibPreviewView() { return splitViewController()->xib().view(); }

FilesViewController& DocumentViewController::filesViewController() { return *splitViewController()->files().viewController(); }

FilesTabViewController& DocumentViewController::filesTabViewController()
{
    return *filesViewController().tabViewController();
}

void DocumentViewController::setupUI()
{
    NSView& root = *view();
    // Called for its effect, so that release() has a view to hand over. The root view owns it from
    // then on, and later calls of contentView() count on still reaching it.
    contentView();
    root.addSubview(contentView_.release());
    if (panes_ == Panes::withView) addPanes();
    loadingView().setContainer(&root);
    rootView().setBackgroundColor(NSColor::windowBackgroundColor());
}

void DocumentViewController::addPanes()
{
    NSView& content = contentView();
    NSView& split = *splitViewController()->view();
    statusBarView();
    qo::addSubviews(content, &split, statusBarView_.release());
    addChildViewController(splitViewController());
    // Without this the split view's frame would become constraints that contradict those of
    // layoutPanes().
    split.setTranslatesAutoresizingMaskIntoConstraints(false);
}

void DocumentViewController::setupLayout()
{
    NSView& content = contentView();
    qo::activate(qo::LayoutConstraintPin().edges({&content}));
    if (hasPanes()) return layoutPanes();
    // Without panes the content is held to at least the size they will need, so that the window
    // need not grow when they come in.
    const CGSize size = panesFittingSize();
    panesPlaceholder_ = {content.widthAnchor().constraintGreaterThanOrEqualToConstant(size.width),
                         content.heightAnchor().constraintGreaterThanOrEqualToConstant(size.height)};
    qo::activate(panesPlaceholder_);
}

void DocumentViewController::layoutPanes()
{
    NSView& split = *splitViewController()->view();
    DocumentStatusBarView& bar = statusBarView();
    qo::activate(qo::LayoutConstraintPin().horizontalEdges({&split, &bar}));
    // Top to bottom without gaps: the bar's height is fixed by its own constraint, so the split
    // view takes the rest.
    qo::activate(qo::LayoutConstraint::constraintsWithVisualFormat("V:|[*][*]|", 0, {}, {&split, &bar}));
    qo::activate({statusBarHeihgt()});
}

void DocumentViewController::setupLayoutDefaults()
{
    // Guarded, since asking for the bar without panes would make it.
    if (hasPanes()) statusBarHeihgt()->setConstant(statusBarView().fittingSize().height);
    // Hidden until a presentation event of the kind hide leads to showContent().
    contentView().setHidden(true);
}

void DocumentViewController::setupHandlers()
{
    using Controller = DocumentViewController;
    const NSWeakReference<Controller> weak(this);
    if (hasPanes()) bindPanes();
    loadingView().onReport.set([weak] {
        if (Controller* controller = weak.get()) controller->showReport();
    });
    qo::DisposeBag& bag = qo::asObservable(*this).disposeBag();
    bag += model()->onGeneration().observe(false, std::nullopt, [weak] {
        Controller* controller = weak.get();
        if (!controller) return;
        const DocumentProcessingModel::GenerationResult& generated = controller->model()->onGeneration().value();
        // The first result brings waiting panes in here, through filesViewController().
        controller->filesViewController().show(generated.result.runtime, generated.result.files);
        controller->layoutContent();
        // The XML pane takes longer to read its text into tokens and lay it out than the files took to be
        // generated: the files are painted first.
        const std::uint64_t result = ++controller->results_;
        // If result 2 comes before the work for 1 is done, results_ is 2 and the work for 1 ends
        // at its next check, leaving this flag set until the work for 2 clears it.
        controller->xmlPending_ = true;
        DispatchQueue::main().async([weak, result] {
            if (Controller* later = weak.get()) later->processXML(result);
        });
    });
    bag += model()->onPresentation().observe(false, std::nullopt, [weak] {
        Controller* controller = weak.get();
        if (!controller) return;
        using Kind = DocumentProcessingModel::PresentationEvent::Kind;
        if (controller->model()->onPresentation().value().kind() == Kind::hide) controller->showContent();
    });
    // Set last: from here on, the first use of the split view or the bar installs the panes
    // together with their handlers.
    panesWait_ = !hasPanes();
}

void DocumentViewController::bindPanes()
{
    using Controller = DocumentViewController;
    const NSWeakReference<Controller> weak(this);
    xibPreviewView().setEventHandler([weak](const XibPreviewView::Event& event) {
        if (Controller* controller = weak.get()) controller->relay(event);
    });
    statusBarView().eventHandler = [weak](const DocumentStatusBarView::Event& event) {
        if (Controller* controller = weak.get()) controller->perform(event);
    };
    // The tabs not on display take their files once the XML pane is coloured: their steps, in the same turns as
    // the colouring's, made each turn longer.
    filesTabViewController().mayLoadTabs = [weak] {
        Controller* controller = weak.get();
        // A controller that is gone holds no tab back. xmlPending_ covers the time until the pane
        // gets its text, qor_isColouring() the time after it.
        return !controller || (!controller->xmlPending_ && !controller->xibPreviewView().qor_isColouring());
    };
}

void DocumentViewController::installWaitingPanes()
{
    // Cleared before all else: addPanes() calls splitViewController() and statusBarView(), which
    // would otherwise come back here without end.
    panesWait_ = false;
    qo::deactivate(std::exchange(panesPlaceholder_, {}));
    addPanes();
    layoutPanes();
    statusBarHeihgt()->setConstant(statusBarView().fittingSize().height);
    bindPanes();
    // Made while the view shows: the panes' controllers hear them appear, as they would with the window.
    if (isShown_) {
        sendAppearance(*splitViewController(), &NSViewController::viewWillAppear);
        sendAppearance(*splitViewController(), &NSViewController::viewDidAppear);
    }
    NSWindow* window = view()->window();
    if (!window) return;
    NSView* keyboard = keyboardView();
    // Focus moves only if the window itself has it, so a view that the user has already chosen
    // keeps the keyboard.
    window->setInitialFirstResponder(keyboard);
    // The window showed without it, and the keyboard went nowhere: the document's keys work before any click.
    if (window->firstResponder() == window) window->makeFirstResponder(keyboard);
}

void DocumentViewController::processXML(std::uint64_t result)
{
    // A newer result came in before this turn, and its own call does the work.
    if (result != results_) return;
    const DocumentProcessingModel::GenerationResult& generated = model()->onGeneration().value();
    // Reading the text into tokens takes a long document a few hundred milliseconds, and putting the text into
    // the text view's document about a hundred: once the bytes are read as text, its document is made on a
    // second worker while the first reads the tokens, and the main thread shows both in a turn of its own. The
    // workers read the document's bytes and its XML nodes, which nothing changes once the document is parsed;
    // the document and the preparation go back to the main thread with what was made, so that they are let go
    // of there.
    using TextDocument = std::shared_ptr<NSLayoutManager::PreparedDocument>;
    // A half left by an older result must not pair with one of this result.
    xmlParts_ = {};
    DispatchQueue::global(DispatchQoS::QoSClass::userInitiated)
        .async([weak = NSWeakReference<DocumentViewController>(this), result, data = generated.data,
                document = generated.document, preparation = xibPreviewView().qor_documentPreparation()]() mutable {
            bool textStarted = false;
            // prepare() may call this at most once, since it moves the preparation away, and only
            // before it returns, since textStarted is a local that is read right after.
            auto makeText = [&](const NSString& text) {
                textStarted = true;
                DispatchQueue::global(DispatchQoS::QoSClass::userInitiated)
                    .async([weak, result, text, preparation = std::move(preparation)]() mutable {
                        // Kept behind a shared pointer, so that the main-thread lambda, whose
                        // captures are const, can still move the document out.
                        auto made = std::make_shared<TextDocument>(preparation.prepare(text));
                        DispatchQueue::main().async([weak, result, made, preparation = std::move(preparation)] {
                            DocumentViewController* controller = weak.get();
                            // results_ is compared here on the main thread, not in the worker, so
                            // it needs no lock.
                            if (!controller || result != controller->results_) return;
                            controller->xmlParts_.text = std::move(*made);
                            controller->showXMLOnceMade(result);
                        });
                    });
            };
            auto tokens = std::make_shared<std::optional<XibPreviewModel::Prepared>>(XibPreviewView::prepare(data, document, makeText));
            DispatchQueue::main().async([weak, result, tokens, textStarted, document = std::move(document)] {
                DocumentViewController* controller = weak.get();
                if (!controller || result != controller->results_) return;
                controller->xmlParts_.tokens = std::move(*tokens);
                // Bytes that are not text have no document to wait for.
                if (!textStarted) controller->xmlParts_.text = TextDocument();
                controller->showXMLOnceMade(result);
            });
        });
}

void DocumentViewController::showXMLOnceMade(std::uint64_t result)
{
    // Each part is an optional that stays empty until its worker reports. If the tokens come
    // first, this returns for want of the text, and the call made for the text goes on; a null
    // text document counts as arrived.
    if (result != results_ || !xmlParts_.tokens || !xmlParts_.text) return;
    XMLParts parts = std::exchange(xmlParts_, {});
    // The tabs may load from now on, even when the tokens arrived empty and the XML pane is left
    // as it is.
    xmlPending_ = false;
    if (!*parts.tokens) return;
    xibPreviewView().show(std::move(**parts.tokens), std::move(*parts.text));
    layoutContent();
}

void DocumentViewController::showContent()
{
    // Later hide events find the content showing and skip the layout.
    if (!contentView().isHidden()) return;
    contentView().setHidden(false);
    layoutContent();
}

void DocumentViewController::layoutContent()
{
    // Nothing lays out again on its own the tabs a result added, nor what changed while the content was hidden.
    NSView& root = *view();
    qo::setNeedsLayout(root);
    qo::layoutIfNeeded(root);
}

void DocumentViewController::viewWillAppear()
{
    ViewController::viewWillAppear();
    // Tells installWaitingPanes() whether new panes have missed an appearance. It is set before
    // process(), in case a result comes from within that call.
    isShown_ = true;
    model()->process(false);
}

void DocumentViewController::viewDidDisappear()
{
    ViewController::viewDidDisappear();
    isShown_ = false;
}

void DocumentViewController::onViewDidAppear(bool)
{
    analytics()->track(ScreenAnalyticsEvent("document"));
}

void DocumentViewController::relay(const XibPreviewView::Event& event)
{
    FilesTabViewController& files = filesTabViewController();
    switch (event.kind()) {
    case XibPreviewView::Event::Kind::highlight:
        appLog()->verbose(describing(files.highlight(event.nodes())));
        break;
    case XibPreviewView::Event::Kind::highlightAttribute: {
        // front() needs the event to carry at least one node, though that node may be null.
        const auto& node = event.nodes().front();
        // When highlight() takes the attribute, that is enough; when it returns false, the whole
        // node is highlighted instead and the outcome logged.
        if (!node || files.highlight(*node, event.attribute())) break;
        appLog()->verbose(describing(files.highlight(FilesTabViewController::Nodes{node})));
        break;
    }
    }
}

void DocumentViewController::perform(const DocumentStatusBarView::Event& event)
{
    using Kind = DocumentStatusBarView::Event::Kind;
    switch (event.kind()) {
    case Kind::toggle: splitViewController()->toggle(event.view()); break;
    case Kind::reset: qo::setPosition(splitViewController()->splitView(), 0.5, 0); break;
    case Kind::showErrors: showReport(); break;
    }
}

bool DocumentViewController::validateUserInterfaceItem(const NSValidatedUserInterfaceItem&)
{
    // The item is not looked at: whichever it is, it is enabled only while the latest presentation
    // event is hide.
    return model()->onPresentation().value().kind() == DocumentProcessingModel::PresentationEvent::Kind::hide;
}

void DocumentViewController::reloadDocument()
{
    appLog()->verbose("Will reload document.");
    model()->process(true);
}

void DocumentViewController::toggleDocumentHighlighting()
{
    const auto& settings = AppSettings::shared();
    // The settings object is shared, so the switch is not confined to this document.
    settings->setShouldHighlightDocument(!settings->shouldHighlightDocument());
}

void DocumentViewController::fontSizeIncrease() { uiSettings()->increaseFontSize(); }
void DocumentViewController::fontSizeDecrease() { uiSettings()->decreaseFontSize(); }
void DocumentViewController::fontSizeReset() { uiSettings()->resetFontSize(); }

void DocumentViewController::showReport()
{
    const auto& source = model()->generationSource();
    std::optional<Data> data;
    // Without a generation source the optional stays empty, and the report is made with no data.
    if (source) data = source->data;
    auto report = App::shared().serviceFactory()->makeReportModel(url_, data);
    report->setErrors(model()->errors().value());
    presentReportWindow(std::move(report));
}

void DocumentViewController::presentReportWindow(std::shared_ptr<ReportModel> model)
{
    if (reportWindow_) {
        // A report already open comes forward as it is, and the model passed in is dropped.
        reportWindow_->makeKeyAndOrderFront();
        return;
    }
    auto window = ReportWindow::make(std::move(model), UReportWindowPresentationMode::none);
    window->onClose().set(std::nullopt, [weak = NSWeakReference<DocumentViewController>(this)](const bool& isCompleted) {
        if (DocumentViewController* controller = weak.get()) controller->reportWindowDidClose(isCompleted);
    });
    window->setLevel(NSWindow::Level::floating);
    // reportWindow_ owns the window; a release by AppKit on closing would come on top of its own.
    window->setReleasedWhenClosed(false);
    window->makeKeyAndOrderFront();
    window->center();
    reportWindow_ = std::move(window);
}

void DocumentViewController::reportWindowDidClose(bool isCompleted)
{
    // The window is still closing: it lives on until the next turn.
    DispatchQueue::main().async([closing = std::move(reportWindow_)] {});
    // With the member empty, the next report gets a new window.
    reportWindow_ = nullptr;
    // onClose_ fires for a completed report only while the content is still hidden; once the
    // document has been shown, closing the report leaves it open.
    if (isCompleted && contentView().isHidden()) onClose_.fire();
}

}  // namespace ondrix
