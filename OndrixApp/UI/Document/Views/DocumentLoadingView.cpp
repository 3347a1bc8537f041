/*
 * Covers a document with one of three faces: a loading row, a failure message with a report
 * button, or a compatibility notice. setupHandlers() subscribes to the model's presentation
 * events, and apply() turns each one into a change of face or a call to show() or hide(). The
 * views come from accessors that build on first use, a parent making its children and then
 * releasing them into its stack. show() and hide() share the completion flag, the pending flag and
 * the fade counter, so an early hide waits and the completion of an overtaken fade does nothing.
 */
#include "OndrixAppUI/Document/Views/DocumentLoadingView.h"

#include "OndrixApp/AppLog.h"
#include "OndrixApp/MediaAsset.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Controls/NSButton+Make.h"
#include "vynUIExtensions/AppKit/Views/NSAnimationContext+Implicit.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"

#include "AppKit/NSFont.h"

namespace ondrix {

namespace {

using Kind = DocumentProcessingModel::PresentationEvent::Kind;
using Priority = NSLayoutConstraint::Priority;
using Orientation = NSLayoutConstraint::Orientation;

// The stack spacing the platform gives a new stack view.
constexpr CGFloat platformStackSpacing = 8;

// Callers pass pointers they have just released from their holders, so from here on the stack has
// to own the views. Their order in the list is their order in the stack.
std::unique_ptr<qo::StackView> makeStack(NSUserInterfaceLayoutOrientation orientation, CGFloat spacing,
                                         const std::vector<NSView*>& arranged)
{
    auto stack = qo::make<qo::StackView>(orientation);
    stack->setSpacing(spacing);
    qo::addArrangedSubviews(*stack, arranged);
    return stack;
}

std::unique_ptr<qo::ImageView> makeImageView(const MediaAssetID& asset)
{
    auto view = std::make_unique<qo::ImageView>();
    view->setImage(asset.image());
    return view;
}

std::unique_ptr<qo::Label> makeLabel(const std::string& text)
{
    auto label = std::make_unique<qo::Label>(text);
    label->setFont(NSFont::systemFontOfSize(13, NSFontWeightRegular));
    label->setTextColor(NSColor::labelColor());
    return label;
}

}  // namespace

const std::string& DocumentLoadingView::compatibilityText()
{
    static const std::string text =
        "Storyboard or Xib-files made for \"watchOS\" platform don't have analogous code implementation using "
        "WatchKit SDK. Consider refactoring them to SwiftUI.";
    return text;
}

DocumentLoadingView::DocumentLoadingView(std::shared_ptr<DocumentProcessingModel> model) : model_(std::move(model)) {}

qo::ImageView& DocumentLoadingView::errorImage()
{
    return errorImage_.get([] { return makeImageView(MediaAsset::StatusBar::error); });
}

qo::Label& DocumentLoadingView::errorLabel()
{
    return errorLabel_.get([] {
        auto label = makeLabel("");
        // At 500 the label's wish for its full width ranks below the required margins set in
        // setupLayout(), so a long message gives up width instead of breaking them.
        label->setContentCompressionResistancePriority(Priority(500), Orientation::horizontal);
        // A long message wraps within the overlay rather than being cut at its edge.
        label->setLineBreakMode(NSLineBreakMode::byWordWrapping);
        return label;
    });
}

qo::StackView& DocumentLoadingView::errorLabelStackView()
{
    return errorLabelStackView_.get([this] {
        // Both children are made first, because release() can only hand over a view that already
        // exists.
        errorImage();
        errorLabel();
        auto stack = makeStack(NSUserInterfaceLayoutOrientation::horizontal, 8,
                               {errorImage_.release(), errorLabel_.release()});
        stack->setAlignment(NSStackView::Attribute::centerY);
        stack->setAccessibilityIdentifier("stackView-error");
        return stack;
    });
}

qo::Button& DocumentLoadingView::errorButton()
{
    return errorButton_.get([] { return std::unique_ptr<qo::Button>(qo::makeButton<qo::Button>("Report...", true)); });
}

qo::StackView& DocumentLoadingView::errorStackView()
{
    return errorStackView_.get([this] {
        errorLabelStackView();
        errorButton();
        return makeStack(NSUserInterfaceLayoutOrientation::vertical, 8,
                         {errorLabelStackView_.release(), errorButton_.release()});
    });
}

qo::StackView& DocumentLoadingView::compatibilityLabelStackView()
{
    return compatibilityLabelStackView_.get([this] {
        compatibilityImage();
        compatibilityLabel();
        auto stack = makeStack(NSUserInterfaceLayoutOrientation::horizontal, 2,
                               {compatibilityImage_.release(), compatibilityLabel_.release()});
        stack->setAlignment(NSStackView::Attribute::centerY);
        stack->setAccessibilityIdentifier("stackView-compatLabel");
        return stack;
    });
}

// Makes the notice on the first call and returns the same stack afterwards. It can be asked for
// before or after the overlay's main stack exists, and ends up in the same place either way.
qo::StackView& DocumentLoadingView::compatibilityStackView()
{
    // The early return keeps the hiding below to the first call. Without it, asking for the stack
    // again while the notice is shown would hide it.
    if (qo::StackView* made = compatibilityStackView_.existing()) return *made;
    qo::StackView& face = compatibilityStackView_.get([this] {
        compatibilityLabelStackView();
        auto stack = makeStack(NSUserInterfaceLayoutOrientation::vertical, 10, {compatibilityLabelStackView_.release()});
        stack->setAccessibilityIdentifier("stackView-compatibility");
        return stack;
    });
    // Few documents need the notice: it joins the overlay, hidden, between the other two faces when first asked for.
    face.setHidden(true);
    // Index 1 puts the notice after the loading row at 0 and moves the error stack from 1 to 2. If
    // the main stack isn't made yet, the notice stays in its holder and stackView() picks it up
    // later.
    if (qo::StackView* stack = stackView_.existing()) stack->insertArrangedSubview(compatibilityStackView_.release(), 1);
    return face;
}

qo::Label& DocumentLoadingView::compatibilityLabel()
{
    return compatibilityLabel_.get([] {
        auto label = makeLabel("");
        label->setContentCompressionResistancePriority(Priority(500), Orientation::horizontal);
        label->setSelectable(true);
        label->setLineBreakMode(NSLineBreakMode::byWordWrapping);
        return label;
    });
}

qo::ImageView& DocumentLoadingView::compatibilityImage()
{
    return compatibilityImage_.get([] {
        auto image = makeImageView(MediaAsset::StatusBar::warning);
        // Holds the warning image at 20 by 20 points, whatever the size of the asset.
        qo::activate({image->widthAnchor().constraintEqualToConstant(20), image->heightAnchor().constraintEqualToConstant(20)});
        return image;
    });
}

qo::StackView& DocumentLoadingView::loadingStackView()
{
    return loadingStackView_.get([this] {
        progressView();
        loadingLabel();
        return makeStack(NSUserInterfaceLayoutOrientation::horizontal, 8,
                         {progressView_.release(), loadingLabel_.release()});
    });
}

qo::ProgressIndicator& DocumentLoadingView::progressView()
{
    return progressView_.get([] {
        return std::unique_ptr<qo::ProgressIndicator>(qo::makeProgressIndicator<qo::ProgressIndicator>(
            NSProgressIndicator::Style::spinning, NSControlSize::small));
    });
}

qo::Label& DocumentLoadingView::loadingLabel()
{
    return loadingLabel_.get([] { return makeLabel("Loading..."); });
}

qo::StackView& DocumentLoadingView::stackView()
{
    return stackView_.get([this] {
        loadingStackView();
        errorStackView();
        // The loading row must come first and the error stack last, since a notice made later is
        // inserted at index 1. A notice that already exists goes between them here; one that does
        // not is left unmade.
        std::vector<NSView*> faces{loadingStackView_.release()};
        if (compatibilityStackView_.existing()) faces.push_back(compatibilityStackView_.release());
        faces.push_back(errorStackView_.release());
        return makeStack(NSUserInterfaceLayoutOrientation::vertical, platformStackSpacing, faces);
    });
}

void DocumentLoadingView::setupUI()
{
    qo::usingLayer(*this);
    setBackgroundColor(NSColor::windowBackgroundColor());
    stackView();
    // The accessor call before this makes the stack, and addTo() then puts it in the overlay.
    // compatibilityStackView() still looks it up through the holder afterwards.
    stackView_.addTo(*this);
    qo::startAnimation(progressView());
    progressView().setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameVibrantLight));
}

void DocumentLoadingView::setupLayout()
{
    // Only the top and leading edges are limited: as the stack is centred, the opposite edges keep
    // the same distance. In an overlay 400 points wide, the stack can be at most 400 - 2 * 8 = 384
    // wide.
    qo::StackView& stack = stackView();
    qo::activate({
        stack.centerXAnchor().constraintEqualToAnchor(centerXAnchor()),
        stack.centerYAnchor().constraintEqualToAnchor(centerYAnchor()),
        stack.topAnchor().constraintGreaterThanOrEqualToAnchor(topAnchor(), 8),
        stack.leadingAnchor().constraintGreaterThanOrEqualToAnchor(leadingAnchor(), 8),
    });
}

void DocumentLoadingView::setupHandlers()
{
    qo::setHandler(errorButton(), this, [](DocumentLoadingView& view) { view.onReport.fire(); });
    // The closure is given no event, so it reads the model's current value when it runs. The weak
    // reference lets it do nothing once the overlay is gone.
    bag_ += model_->onPresentation().observe(false, std::nullopt, [weak = NSWeakReference<DocumentLoadingView>(this)] {
        if (DocumentLoadingView* view = weak.get()) view->apply(view->model_->onPresentation().value());
    });
}

void DocumentLoadingView::setupDefaults() { showLoadingFace(); }

void DocumentLoadingView::apply(const DocumentProcessingModel::PresentationEvent& event)
{
    // Failure and compatibility only change the face; whether the overlay is on screen is up to
    // show and hide. A failure event has to carry its error, which is read here without a check.
    switch (event.kind()) {
    case Kind::failure: showFailureFace(event.error()->userMessage()); break;
    case Kind::compatibility: showCompatibilityFace(); break;
    case Kind::show: show(); break;
    case Kind::hide: hide(); break;
    }
}

void DocumentLoadingView::layoutFace()
{
    // Nothing lays the window out again on its own when a face changes its size.
    qo::setNeedsLayout(*this);
    qo::layoutIfNeeded(*this);
}

// The notice's face, when it has been made.
std::vector<NSView*> DocumentLoadingView::madeCompatibilityFace() const
{
    // Looks through existing() because the accessor would build the notice merely to hide it. Once
    // the outer stack exists the inner one does too, as building the outer makes it, so neither
    // pointer in the list is null.
    if (!compatibilityStackView_.existing()) return {};
    return {compatibilityStackView_.existing(), compatibilityLabelStackView_.existing()};
}

void DocumentLoadingView::showLoadingFace()
{
    for (NSView* face : std::initializer_list<NSView*>{&errorStackView(), &errorLabelStackView()}) face->setHidden(true);
    for (NSView* face : madeCompatibilityFace()) face->setHidden(true);
    loadingStackView().setHidden(false);
    layoutFace();
}

void DocumentLoadingView::showFailureFace(const std::string& description)
{
    // The message is set before layoutFace(), so that the layout is worked out for the new text
    // and its line breaks.
    errorLabel().setStringValue(description);
    errorStackView().setHidden(false);
    errorLabelStackView().setHidden(false);
    loadingStackView().setHidden(true);
    for (NSView* face : madeCompatibilityFace()) face->setHidden(true);
    layoutFace();
}

void DocumentLoadingView::showCompatibilityFace()
{
    loadingStackView().setHidden(true);
    // On first use the accessor makes the notice hidden and adds it to the overlay; this call then
    // reveals it.
    compatibilityStackView().setHidden(false);
    compatibilityLabelStackView().setHidden(false);
    errorStackView().setHidden(true);
    errorLabelStackView().setHidden(true);
    compatibilityLabel().setStringValue(compatibilityText());
    layoutFace();
}

// Puts the overlay on top of its container and starts the minimum time it stays up. With no
// container it returns before touching any state. An overlay already in place is taken out and
// added again, staying alive in between because release() gives up the returned owner without
// deleting the view.
void DocumentLoadingView::show()
{
    NSView* container = container_.get();
    if (!container) return;
    isShowAnimationCompleted_ = false;
    // A hide left waiting from an earlier show must not end this one.
    isHidePending_ = false;
    // Numbers this fade so that its completion can tell whether it is still the latest. If this
    // run is 5 and another show() makes the counter 6, the completion of run 5 finds the mismatch
    // and returns, leaving the flags to run 6.
    const unsigned run = ++fadeRun_;
    // Leaving drops the old pinning; joining again puts the overlay over the container's other subviews.
    if (superview()) removeFromSuperview().release();
    container->addSubview(this);
    qo::activate(qo::LayoutConstraintPin().edgesTo({this}, *container));
    // Lays the container out now, so that the overlay already has its full size when it is first
    // drawn.
    qo::setNeedsLayout(*container);
    qo::layoutIfNeeded(*container);
    // Opaque from its first frame: processing starts right after, and while it runs no frame of a fade would
    // be drawn, so a fade from transparent left a bare window on screen. The group still takes its time, so that
    // a hide arriving sooner waits for it and the overlay never merely flickers.
    setAlphaValue(1);
    NSWeakReference<DocumentLoadingView> weak(this);
    qo::AnimationContext::implicitAnimations().run(
        showDuration, [this] { animator().setAlphaValue(1); },
        [weak, run] {
            DocumentLoadingView* view = weak.get();
            if (!view || view->fadeRun_ != run) return;
            appLog()->verbose("Show animation completed");
            // Set before the pending hide is carried out: hide() checks this flag, and would
            // otherwise only mark itself pending again and leave the overlay up.
            view->isShowAnimationCompleted_ = true;
            if (view->isHidePending_) view->hide();
        });
}

void DocumentLoadingView::hide()
{
    // The overlay's minimum time is still running, so the request is only noted. The completion in
    // show() calls hide() again when that time is over.
    if (!isShowAnimationCompleted_) {
        isHidePending_ = true;
        return;
    }
    // Takes a new number, so that a show() during the fade makes this completion stale. A second
    // hide() during the fade does the same and starts again from opaque.
    const unsigned run = ++fadeRun_;
    setAlphaValue(1);
    NSWeakReference<DocumentLoadingView> weak(this);
    qo::AnimationContext::implicitAnimations().run(
        hideDuration, [this] { animator().setAlphaValue(0); },
        [weak, run] {
            DocumentLoadingView* view = weak.get();
            // A show since then keeps the overlay.
            if (!view || view->fadeRun_ != run) return;
            appLog()->verbose("Hide animation completed");
            // The owner's qo::StandaloneViewHolder holds the overlay again once it has no superview.
            view->removeFromSuperview().release();
        });
}

}  // namespace ondrix
