#pragma once
// The content of one document window: the split view of the document's XML over its generated files, above
// the status bar, under the loading overlay. It runs the document's processing model when first shown, hands
// every result to both panes, relays the XML selection to the files pane, opens the one report window, and
// answers the document commands of the main menu while the document is processed. The panes and the status bar
// are made with the view, or, for a document opened among many, only once its document has been read into a
// result: one that cannot be read holds its message and nothing more. Main thread only.
#include "OndrixAppUI/Document/DocumentSplitViewController.h"
#include "OndrixAppUI/Document/Views/DocumentLoadingView.h"
#include "OndrixAppUI/Document/Views/DocumentStatusBarView.h"
#include "OndrixAppUI/Preview/Xib/XibPreviewView.h"

#include "OndrixApp/Document/DocumentProcessingModel.h"
#include "OndrixApp/Document/DocumentViewID.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"
#include "vynUIReusable/AppKit/Ladder/StandaloneViewHolder.h"

#include "AppKit/Layout/NSLayoutConstraint.h"
#include "Foundation/URL.h"
#include "vynTypes/CompletionHandler.h"

#include <cstdint>
#include <memory>

namespace ondrix {

class AnalyticsModel;
class FilesTabViewController;
class FilesViewController;
class ReportModel;
class ReportWindow;
class UISettings;

class DocumentViewController : public qo::ViewController {
public:
    // When the panes and the status bar are made.
    enum class Panes { withView, onResult };

    explicit DocumentViewController(URL url, Panes panes = Panes::withView);
    ~DocumentViewController() override;

    const URL& url() const { return url_; }
    // Whether the panes and the status bar are made; once they are, they stay. Asking for any of them makes them.
    bool hasPanes() const { return splitViewController_ != nullptr; }
    // The view that takes the keyboard when the window shows: the XML pane, once the panes are made.
    NSView* keyboardView();
    // The smallest size of the content with its panes, as a new document window has it; the content whose panes
    // wait keeps to it, so that the window's size and limits are those of the panes from the start.
    static CGSize panesFittingSize();
    // Each made on first use, then kept.
    qo::View& contentView();
    const std::shared_ptr<DocumentProcessingModel>& model();
    DocumentLoadingView& loadingView();
    DocumentStatusBarView& statusBarView();
    const std::shared_ptr<DocumentSplitViewController>& splitViewController();
    const std::shared_ptr<NSLayoutConstraint>& statusBarHeihgt();
    const std::shared_ptr<AnalyticsModel>& analytics();
    const std::shared_ptr<UISettings>& uiSettings();
    // Fired to have the window close.
    qo::CompletionHandler& onClose() { return onClose_; }
    // While it is open.
    const std::shared_ptr<ReportWindow>& reportWindow() const { return reportWindow_; }

    // The panes' contents.
    XibPreviewView& xibPreviewView();
    // Whether the XML pane has yet to take the last result: it does so in the turns after the generated files'.
    bool isXMLPending() const { return xmlPending_; }
    FilesViewController& filesViewController();
    FilesTabViewController& filesTabViewController();

    // The main menu's document commands.
    void reloadDocument();
    void toggleDocumentHighlighting();
    void fontSizeIncrease();
    void fontSizeDecrease();
    void fontSizeReset();
    // Every item sent here is enabled only while the document is shown processed.
    bool validateUserInterfaceItem(const NSValidatedUserInterfaceItem& item) override;

    // A report about the document and its errors, in the one report window.
    void showReport();
    // Brings the open report window forward, or opens one over the model.
    void presentReportWindow(std::shared_ptr<ReportModel> model);

    void viewWillAppear() override;
    void viewDidDisappear() override;

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupLayoutDefaults() override;
    void setupHandlers() override;
    void onViewDidAppear(bool isAnimated) override;

private:
    // The panes and the status bar in the content view, laid out, and answering; for a window whose panes wait,
    // the XML pane takes the keyboard unless something else has it.
    void addPanes();
    void layoutPanes();
    void bindPanes();
    void installWaitingPanes();
    // Un-hides the content and lays it out.
    void showContent();
    void layoutContent();
    // Gives the XML pane the last result, unless a later one came since it was asked: its tokens and its text's
    // document are made on two workers, and the pane shows them in the turn after both are in.
    void processXML(std::uint64_t result);
    void showXMLOnceMade(std::uint64_t result);
    void relay(const XibPreviewView::Event& event);
    void perform(const DocumentStatusBarView::Event& event);
    void reportWindowDidClose(bool isCompleted);

    const Panes panes_;
    // Between the view's appearing and its disappearing.
    bool isShown_ = false;
    // Set once the view is set up while its panes wait, until they are made.
    bool panesWait_ = false;
    // The content's smallest size while the panes wait.
    NSLayoutConstraint::List panesPlaceholder_;
    qo::HeldView<qo::View> contentView_;
    std::shared_ptr<DocumentProcessingModel> model_;
    qo::StandaloneViewHolder<DocumentLoadingView> loadingView_;
    qo::HeldView<DocumentStatusBarView> statusBarView_;
    URL url_;
    std::shared_ptr<DocumentSplitViewController> splitViewController_;
    std::shared_ptr<NSLayoutConstraint> statusBarHeihgt_;
    std::shared_ptr<AnalyticsModel> analytics_;
    std::shared_ptr<UISettings> uiSettings_;
    qo::CompletionHandler onClose_;
    std::shared_ptr<ReportWindow> reportWindow_;
    // Counts the results received.
    std::uint64_t results_ = 0;
    bool xmlPending_ = false;
    // What the workers made for the XML pane of the last result, as each comes in; touched on the main thread only.
    struct XMLParts {
        std::optional<std::optional<XibPreviewModel::Prepared>> tokens;
        std::optional<std::shared_ptr<NSLayoutManager::PreparedDocument>> text;
    };
    XMLParts xmlParts_;
};

}  // namespace ondrix
