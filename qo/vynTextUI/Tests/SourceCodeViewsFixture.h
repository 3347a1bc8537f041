/*
 * Lets a test choose the attributes a source-code scroll view reads and see which rebuilds and
 * selection changes it was told of. HostedSourceView builds the view but keeps it out of the shown
 * host, so a test can prepare it through `view` first and then call attach().
 */
#pragma once
// A source-code scroll view that records its rebuilds, in a shown host view, with grabs saved for a reviewer.

#include "vynTextUI/QORSourceCodeScrollView.h"

#include "TestSupportGui/Grabs.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include <QImage>

#include <vector>

namespace qo::testing {

class RecordingSourceView : public QORSourceCodeScrollView {
public:
    std::vector<Origin> origins;
    std::vector<TextStringAttribute> attributes;
    std::vector<TextStringAttribute> customAttributes;
    int selectionChanges = 0;

protected:
    // The origin is noted and the base class is not called, so a rebuild applies nothing here.
    void qor_rebuildAttributes(Origin origin) override { origins.push_back(origin); }
    std::vector<TextStringAttribute> qor_getAttributes() override { return attributes; }
    std::vector<TextStringAttribute> qor_getCustomAttributes() override { return customAttributes; }
    void textViewDidChangeSelection(const NSNotification&) override { ++selectionChanges; }
};

struct HostedSourceView {
    explicit HostedSourceView(CGSize size = {320, 120}) : host(CGRect(CGPoint(), size))
    {
        auto made = make<RecordingSourceView>();
        view = made.get();
        view->setTranslatesAutoresizingMaskIntoConstraints(true);
        view->setFrame(CGRect(CGPoint(), size));
        host.show();
        // `view` points to the same object before and after attach(); just the ownership moves.
        detached = std::move(made);
    }

    // Call this once: release() leaves `detached` empty, and a second call would pass null to the
    // host.
    void attach()
    {
        host.addSubview(detached.release());
        host.layoutSubtreeIfNeeded();
    }

    QORSourceCodeTextView& textView() { return *view->qor_textView(); }
    NSLayoutManager& layoutManager() { return *textView().layoutManager(); }
    NSTextStorage& storage() { return *textView().textStorage(); }
    // The line fragment of the character, in the text view's coordinates.
    CGRect lineRect(NSInteger index)
    {
        // The index is passed on as a glyph index, so characters and glyphs are taken to count
        // alike.
        CGPoint origin = textView().textContainerOrigin();
        return layoutManager().lineFragmentRectForGlyphAtIndex(index).offsetBy(origin.x, origin.y);
    }
    CGRect glyphBox(NSRange range)
    {
        CGPoint origin = textView().textContainerOrigin();
        return layoutManager().boundingRectForGlyphRange(range, *textView().textContainer()).offsetBy(origin.x, origin.y);
    }
    QImage grab(const char* fileName)
    {
        host.layoutSubtreeIfNeeded();
        return testsupport::grabToArtifact(host, fileName, QImage::Format_ARGB32);
    }

    NSView host;
    RecordingSourceView* view;
    std::unique_ptr<RecordingSourceView> detached;
};

}  // namespace qo::testing
