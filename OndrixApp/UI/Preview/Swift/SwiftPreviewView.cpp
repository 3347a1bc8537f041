/*
 * Shows the generated code held by a shared model and highlights chosen lines of it. The model
 * keeps the text, attributes and theme: a rebuild stores new attributes there, and a later request
 * returns a copy of what is stored. Line numbers become text offsets through the model's text
 * string, either at once or from the pending list when the superview changes.
 */
#include "OndrixAppUI/Preview/Swift/SwiftPreviewView.h"

#include "OndrixAppUI/Preview/ColorThemeDataSource.h"
#include "OndrixAppUI/Preview/ToastPopOver.h"

#include "OndrixApp/App.h"
#include "OndrixApp/AppLog.h"
#include "OndrixApp/State.h"

#include "vynUIExtensions/AppKit/Views/NSAnimationContext+Implicit.h"

#include "AppKitGui/NSGeneralPasteboard.h"

#include <string>

namespace ondrix {

SwiftPreviewView::SwiftPreviewView() : model_(PreviewModel::make<SwiftPreviewModel>()) {}

void SwiftPreviewView::qor_rebuildAttributes(Origin origin)
{
    appLog()->verbose("Will rebuild Swift attributes: origin=" + qo::description(origin));
    if (model_->isLoaded()) model_->setAttributes(model_->buildAttributes());
}

std::vector<qo::TextStringAttribute> SwiftPreviewView::qor_getAttributes()
{
    appLog()->verbose("Will return \"" + std::to_string(model_->attributes().size()) + "\" attributes.");
    return model_->attributes();
}

void SwiftPreviewView::setupUI()
{
    // Theme and menu kind are given first, so the base set-up runs with both in place.
    qor_setTheme(std::make_shared<ColorThemeDataSource>(model_->colorTheme()));
    menuView().setKind(OverlayMenuView::Kind::swift);
    SourceCodeView::setupUI();
}

void SwiftPreviewView::setupHandlers()
{
    SourceCodeView::setupHandlers();
    const NSWeakReference<SwiftPreviewView> weak(this);
    // The model is shared and may outlive the view, so its handler holds the view weakly and does
    // nothing once it is gone.
    model_->setOnThemeDidChanged([weak] {
        if (SwiftPreviewView* view = weak.get()) view->qor_setTheme(std::make_shared<ColorThemeDataSource>(view->model()->colorTheme()));
    });
    menuView().onCopy = [weak](NSButton& button) {
        if (SwiftPreviewView* view = weak.get()) view->copyContents(button);
    };
    menuView().onPreferences = [] {
        appLog()->verbose("Opening Swift preferences.");
        App::shared().state().onShowSettings().fire(PreferencesPageID::defaults);
    };
}

void SwiftPreviewView::viewDidMoveToSuperview()
{
    SourceCodeView::viewDidMoveToSuperview();
    if (!pendingHighlightedLines_) return;
    // Taken out and cleared before use, so a later move does not apply it again. An empty list
    // still counts as pending and removes the bands.
    Lines lines = std::move(*pendingHighlightedLines_);
    pendingHighlightedLines_.reset();
    highlightLines(lines);
}

void SwiftPreviewView::highlightLines(const Lines& lines)
{
    std::vector<NSInteger> offsets;
    for (NSInteger line : lines)
        if (auto offset = model_->textString().absolutePosition(line, 0)) offsets.push_back(*offset);
    qo::QORSourceCodeTextView& text = *qor_textView();
    if (offsets.empty()) {
        text.removeLineHighlights();
        return;
    }
    text.highlightLines(offsets);
    // The first line that has a position, in the caller's order: given 4 and 9 where 4 has none,
    // the scroll goes to 9.
    NSRange first{offsets.front(), 1};
    qo::AnimationContext::implicitAnimations().run(0.15, [&text, first] { text.animator().scrollRangeToVisible(first); });
}

void SwiftPreviewView::copyContents(NSView& button)
{
    NSGeneralPasteboard& pasteboard = NSGeneralPasteboard::general();
    appLog()->verbose("Copying contents to Pasteboard.");
    pasteboard.clearContents();
    pasteboard.setStringForType(qor_text().utf8(), NSPasteboardTypeString);
    auto toast = std::make_shared<ToastPopOver>("Copied to Clipboard");
    toast->showRelativeToRect(button.bounds(), &button, NSRectEdge::minY);
}

}  // namespace ondrix
