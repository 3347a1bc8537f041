#pragma once
// The content of the main window: an empty sidebar beside the documents, which sit one per tab under the
// documents strip. A click on a tab shows its document; its close button closes it, and the selection moves
// to the tab before it when it was the one shown. Main thread only.
#include "OndrixAppUI/Document/Views/DocumentsTabView.h"
#include "OndrixAppUI/Document/Views/DocumentsTabViewController.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0View.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2SplitView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "Foundation/URL.h"
#include "vynTypes/CompletionHandler.h"
#include "vynTypes/EventHandler.h"

#include <memory>
#include <optional>
#include <string>

namespace ondrix {

class MainViewController : public qo::ViewController, public NSSplitViewDelegate {
public:
    static constexpr CGFloat initialSidebarWidth = 120;

    MainViewController();
    ~MainViewController() override;

    // The user-defaults key of the divider's position.
    const std::string& splitViewAutosaveName() const { return splitViewAutosaveName_; }
    // Fired when the last tab has been closed.
    qo::CompletionHandler onClose;
    // The document newly shown, or nothing when the tab shown holds none.
    qo::EventHandler<std::optional<URL>> onSelectDocument;

    // Each made on first use, then kept.
    DocumentsTabView& tabBarView();
    qo::View& separator();
    qo::View& containerView();
    const std::shared_ptr<DocumentsTabViewController>& documentsTabViewController();
    qo::C2SplitView& splitView();
    qo::C0View& splitLeftView();
    qo::C0View& splitMainView();

    // Closes the tab in the strip and among the documents; an index outside the tabs closes nothing.
    void closeDocument(long index);
    void toggleSidebar();

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;

private:
    void handle(const DocumentsTabView::Event& event);
    void selectTab(long index);
    std::optional<URL> selectedDocumentURL();

    std::string splitViewAutosaveName_;
    qo::HeldView<DocumentsTabView> tabBarView_;
    qo::HeldView<qo::View> separator_;
    qo::HeldView<qo::View> containerView_;
    std::shared_ptr<DocumentsTabViewController> documentsTabViewController_;
    qo::HeldView<qo::C2SplitView> splitView_;
    qo::HeldView<qo::C0View> splitLeftView_;
    qo::HeldView<qo::C0View> splitMainView_;
};

}  // namespace ondrix
