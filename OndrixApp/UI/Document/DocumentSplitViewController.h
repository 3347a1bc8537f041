#pragma once
// The two panes of a document window, the XML above the generated files, with a thin divider between them.
// Either pane collapses and expands again, animated, but never both at once; the divider starts in the middle
// and then follows the position saved under one name that every document window shares.
#include "OndrixAppUI/Document/FilesStack.h"
#include "OndrixAppUI/Document/XibStack.h"

#include "OndrixApp/Document/DocumentViewID.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SplitViewController.h"

#include "AppKit/Layout/NSLayoutConstraint.h"

#include <memory>
#include <string>

namespace ondrix {

class DocumentSplitViewController : public qo::SplitViewController {
public:
    // The collapse and expansion of a pane.
    static constexpr double toggleDuration = 0.15;

    // The XML pane and then the files pane as its items.
    DocumentSplitViewController();
    ~DocumentSplitViewController() override;

    const std::string& splitViewAutosaveName() const { return splitViewAutosaveName_; }
    // Each made on first use, then kept.
    XibStack& xib();
    FilesStack& files();
    // The panes' minimum sizes, made with 100 and set by the orientation.
    const std::shared_ptr<NSLayoutConstraint>& viewLeftWidth();
    const std::shared_ptr<NSLayoutConstraint>& viewRightWidth();
    const std::shared_ptr<NSLayoutConstraint>& viewLeftHeight();
    const std::shared_ptr<NSLayoutConstraint>& viewRightHeight();
    // Equally tall side by side, equally wide stacked.
    const std::shared_ptr<NSLayoutConstraint>& equalHeight();
    const std::shared_ptr<NSLayoutConstraint>& equalWidth();

    // Collapses the pane when it is expanded and expands it when it is collapsed; nothing while the other pane
    // is collapsed.
    void toggle(DocumentViewID pane);
    // Side by side: each pane at least 300 × 400; stacked: at least 600 × 200.
    void applyOrientation(bool isVertical);

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupDefaults() override;
    // The divider in the middle, then the autosave name, whose saved position wins.
    void viewWillFirstTimeAppear() override;

private:
    NSSplitViewItem& item(DocumentViewID pane);
    SplitViewCollapsing& collapsing(DocumentViewID pane);
    void minimumsDidChange();

    const std::string splitViewAutosaveName_;
    std::unique_ptr<XibStack> xib_;
    std::unique_ptr<FilesStack> files_;
    std::shared_ptr<NSLayoutConstraint> viewLeftWidth_;
    std::shared_ptr<NSLayoutConstraint> viewRightWidth_;
    std::shared_ptr<NSLayoutConstraint> viewLeftHeight_;
    std::shared_ptr<NSLayoutConstraint> viewRightHeight_;
    std::shared_ptr<NSLayoutConstraint> equalHeight_;
    std::shared_ptr<NSLayoutConstraint> equalWidth_;
};

}  // namespace ondrix
