/*
 * Turns a document's bytes into coloured, read-only text and reports what the selection is on.
 * `prepare` reads and tokenizes without touching any view, and `show` loads the result into the
 * model before setting the text. The `qor_` overrides then supply the colouring from the model's
 * builder, either as copies or in place while a rebuild is still running in timed steps. Selection
 * changes go the other way: the model maps a range to nodes or an attribute, and the owner's
 * handler gets an event.
 */
#include "OndrixAppUI/Preview/Xib/XibPreviewView.h"

#include "OndrixAppUI/Preview/ColorThemeDataSource.h"

#include "OndrixApp/App.h"
#include "OndrixApp/AppLog.h"
#include "OndrixApp/Settings/Persisted/AppSettings.h"
#include "OndrixApp/State.h"

#include "vynFoundationExtensions/DataExtensions.h"
#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"

#include "AppKitQt/NSLayoutManager.h"

#include <exception>

namespace ondrix {

namespace {

using Delegate = qo::QORSourceViewLayoutManagerDelegate;

// A range at location 5 with length 3 reads "{5, 3}".
std::string rangeDescription(NSRange range)
{
    return "{" + std::to_string(range.location) + ", " + std::to_string(range.length) + "}";
}

// Takes the list by value, so a caller's lasting list is copied once on the way in and moved out
// on return. The log therefore counts exactly what is handed back.
std::vector<qo::TextStringAttribute> logged(std::vector<qo::TextStringAttribute> attributes, const char* what)
{
    appLog()->verbose("Will return \"" + std::to_string(attributes.size()) + "\" " + what + ".");
    return attributes;
}

}  // namespace

XibPreviewView::XibPreviewView() : model_(PreviewModel::make<XibPreviewModel>()) {}

const std::shared_ptr<NSPopover>& XibPreviewView::popover()
{
    // Making the popover also makes the info view controller, so both exist from the first call
    // on.
    if (!popover_) {
        popover_ = std::make_shared<NSPopover>();
        popover_->setContentViewController(infoViewController());
        // Transient: AppKit closes the popover by itself when the user interacts outside it.
        popover_->setBehavior(NSPopoverBehavior::transient);
    }
    return popover_;
}

const std::shared_ptr<HighlightInfoViewController>& XibPreviewView::infoViewController()
{
    if (!infoViewController_) {
        infoViewController_ = std::make_shared<HighlightInfoViewController>();
        qo::setText(infoViewController_->infoLabel(),
                    "Hover cursor over highlighted element to reveal Tooltip with additional information.");
    }
    return infoViewController_;
}

void XibPreviewView::process(const Data& data, std::shared_ptr<DocumentElement> document)
{
    // On failure `show` is not reached, so the model and the text stay as they were.
    if (auto prepared = prepare(data, std::move(document))) show(std::move(*prepared));
}

std::optional<XibPreviewModel::Prepared> XibPreviewView::prepare(const Data& data, std::shared_ptr<DocumentElement> document,
                                                                 const std::function<void(const NSString&)>& textRead)
{
    try {
        // Both steps that can fail on bad input, decoding and tokenizing, sit inside this one
        // `try`. Only exceptions derived from `std::exception` become an empty result.
        return XibPreviewModel::prepare(qo::requiredString(data, NSStringEncoding::utf8), std::move(document), textRead);
    } catch (const std::exception& error) {
        appLog()->error(std::string("process(data:document:): ") + error.what());
        return std::nullopt;
    }
}

void XibPreviewView::show(XibPreviewModel::Prepared prepared, std::shared_ptr<NSLayoutManager::PreparedDocument> textDocument)
{
    // The text is copied out first, because the next line moves `prepared` away. The model is
    // loaded before the text is set so that a rebuild started by the new text already finds the
    // new document.
    const NSString text = prepared.nsString;
    model_->load(std::move(prepared));
    qor_setText(text, std::move(textDocument));
}

void XibPreviewView::qor_rebuildAttributes(Origin origin)
{
    appLog()->verbose("Will rebuild Xib attributes: origin=" + qo::description(origin));
    // The walk goes on in the colouring's steps.
    // The old builder's many entries are freed after the colouring.
    if (std::shared_ptr<XibPreviewBuilder> replaced = model_->beginRebuildingAttributes())
        qor_freeLater([replaced](std::chrono::steady_clock::time_point deadline) { return replaced->releaseUntil(deadline); });
    // Checked only after the old builder was queued, so that one is freed even when no document is
    // loaded. The delegate then keeps the data source it had.
    if (!model_->isLoaded()) return;
    Delegate& delegate = layoutManagerDelegate();
    // The delegate gets a raw pointer; the model holds the builder. It must therefore be pointed
    // at the new builder in each rebuild, and before `reload`, which would otherwise work from the
    // replaced one.
    delegate.setDataSource(model_->builder().get());
    delegate.reload();
}

std::vector<qo::TextStringAttribute> XibPreviewView::qor_getAttributes()
{
    return logged(model_->builder()->attributes(), "attributes");
}

std::vector<qo::TextStringAttribute> XibPreviewView::qor_getCustomAttributes()
{
    return logged(customAttributes(), "custom attributes");
}

// Shared by the copying and the in-place override. Besides choosing a list it changes the layout
// manager, so a call is not a mere read.
const std::vector<qo::TextStringAttribute>& XibPreviewView::customAttributes()
{
    // The result is a reference, so the unloaded case needs an empty list that outlives the call.
    static const std::vector<qo::TextStringAttribute> none;
    if (!model_->isLoaded()) return none;
    NSLayoutManager& layoutManager = *qor_textStack().layoutManager();
    // The range covers the entire text: the setting may have changed since the marks were drawn,
    // and marks of the other kind can be anywhere. If they stayed, underlines and backgrounds
    // would show together.
    const NSRange whole{0, qor_textStack().textStorage()->length()};
    const XibPreviewBuilder& builder = *model_->builder();
    if (AppSettings::shared()->shouldHighlightDocument()) {
        layoutManager.removeTemporaryAttribute(Delegate::normalMarkKey, whole);
        return builder.customAttributesHighlighted();
    }
    layoutManager.removeTemporaryAttribute(Delegate::highlightedMarkKey, whole);
    return builder.customAttributesNormal();
}

bool XibPreviewView::qor_continueRebuildingAttributes(std::chrono::steady_clock::time_point deadline)
{
    return model_->continueRebuildingAttributes(deadline);
}

NSInteger XibPreviewView::qor_rebuiltLength() { return model_->rebuiltLength(); }

const std::vector<qo::TextStringAttribute>& XibPreviewView::qor_attributesInPlace()
{
    appLog()->verbose("Will return attributes as they are rebuilt.");
    // A reference, not a copy: the list grows between steps, and copying it at each step would
    // cost more as the document gets longer. It belongs to the current builder, so fetch it again
    // after a rebuild begins.
    return model_->builder()->attributes();
}

const std::vector<qo::TextStringAttribute>& XibPreviewView::qor_customAttributesInPlace()
{
    appLog()->verbose("Will return custom attributes as they are rebuilt.");
    return customAttributes();
}

void XibPreviewView::textViewDidChangeSelection(const NSNotification&)
{
    std::vector<NSRange> ranges = qor_textView()->selectedRanges();
    if (ranges.empty()) return clearHighlight();
    // With several selected ranges only the first one counts.
    const NSRange range = ranges.front();
    appLog()->verbose("Selection did changed: " + rangeDescription(range));
    // A caret behind the last character is on no node: in a text of length 100, location 100
    // clears the highlight while 99 is still looked up.
    if (range.location < 0 || range.location >= model_->textString().string().length()) return clearHighlight();

    qor_textView()->highlightLines({range.location});
    XibPreviewModel::Nodes nodes = model_->nodes(range);
    // Only a bare caret can name an attribute, and only one of the first node found. With a caret
    // at {42, 0} on nodes A and B, a match "id" sends A with "id"; without a match, or with a
    // selection of one character or more, both nodes are sent.
    if (range.length == 0 && !nodes.empty())
        if (auto attribute = model_->lookupAttribute(*nodes.front(), range))
            return send(Event::highlightAttribute(nodes.front(), std::move(*attribute)));
    send(Event::highlight(std::move(nodes)));
}

void XibPreviewView::clearHighlight()
{
    qor_textView()->removeLineHighlights();
    send(Event::highlight({}));
}

void XibPreviewView::send(const Event& event) const
{
    // The handler is optional; without one the event is dropped.
    if (eventHandler_) eventHandler_(event);
}

void XibPreviewView::setupUI()
{
    // The theme is in place before the base class builds its views.
    qor_setTheme(std::make_shared<ColorThemeDataSource>(model_->colorTheme()));
    SourceCodeView::setupUI();
}

void XibPreviewView::setupHandlers()
{
    SourceCodeView::setupHandlers();
    // The model is shared through `model()` and can outlive the view, so its callback must not
    // hold or assume a live view.
    const NSWeakReference<XibPreviewView> weak(this);
    model_->setOnThemeDidChanged([weak] {
        if (XibPreviewView* view = weak.get()) view->qor_setTheme(std::make_shared<ColorThemeDataSource>(view->model()->colorTheme()));
    });
    // The pointer made here shares the count of `lifetime_` but points at the view, so it never
    // deletes the view. Once the view's members are destroyed, the observer's weak hold on it
    // ends.
    bag_.insert(AppSettings::shared()->shouldHighlightDocumentSetting().observe<XibPreviewView>(
        std::shared_ptr<XibPreviewView>(lifetime_, this), false,
        [](const std::shared_ptr<XibPreviewView>& view) { view->qor_reloadCustomAttributes(); }));
    menuView().onPreferences = [] {
        appLog()->verbose("Opening Xib preferences.");
        App::shared().state().onShowSettings().fire(PreferencesPageID::appearance);
    };
    menuView().onInfo = [weak](NSButton& button) {
        if (XibPreviewView* view = weak.get()) view->toggleInfoPopOver(button);
    };
}

void XibPreviewView::toggleInfoPopOver(NSView& source)
{
    // Asking for the popover makes it on the first click.
    NSPopover& shown = *popover();
    if (shown.isShown()) {
        appLog()->verbose("Closing Info popover.");
        shown.close();
        return;
    }
    appLog()->verbose("Opening Info popover.");
    shown.showRelativeToRect(source.bounds(), &source, NSRectEdge::minX);
}

}  // namespace ondrix
