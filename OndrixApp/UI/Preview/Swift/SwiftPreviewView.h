#pragma once
// The source view of one generated file: its model's code coloured by the model's theme, line highlights asked
// for while the view was detached applied once it joins a superview, and a menu that copies the whole file to
// the pasteboard or opens the preferences.
#include "OndrixAppUI/Preview/SourceCodeView.h"
#include "OndrixAppUI/Preview/Swift/SwiftPreviewModel.h"

#include <memory>
#include <optional>
#include <vector>

namespace ondrix {

class SwiftPreviewView : public SourceCodeView {
public:
    using Lines = SwiftPreviewModel::Lines;

    SwiftPreviewView();

    // Applied and cleared when the view next joins a superview.
    const std::optional<Lines>& pendingHighlightedLines() const { return pendingHighlightedLines_; }
    void setPendingHighlightedLines(std::optional<Lines> lines) { pendingHighlightedLines_ = std::move(lines); }
    // An empty, unloaded model at first.
    const std::shared_ptr<SwiftPreviewModel>& model() const { return model_; }

    // Bands behind the lines that have a position in the model's text, and a scroll to the first of them; none
    // takes the bands away.
    void highlightLines(const Lines& lines);
    // The whole text, not the selection, as a plain string on the general pasteboard, then a toast under the
    // pressed button.
    void copyContents(NSView& button);

    void viewDidMoveToSuperview() override;

protected:
    // A loaded model colours its code anew; an unloaded one keeps its attributes.
    void qor_rebuildAttributes(Origin origin) override;
    std::vector<qo::TextStringAttribute> qor_getAttributes() override;
    void setupUI() override;
    void setupHandlers() override;

private:
    std::optional<Lines> pendingHighlightedLines_;
    const std::shared_ptr<SwiftPreviewModel> model_;
};

}  // namespace ondrix
