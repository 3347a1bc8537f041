#pragma once
// The tabs of the generated-files pane: one text view controller over a Swift preview per generated file,
// reused in place from one generation run to the next, and the cross-highlighting that finds the first tab
// with lines from the document's selection and selects it. Lines meant for a tab that is not on display wait
// in its view until the tab is shown again. A tab's preview, with its text view, is made only when the tab is
// first shown or asked for (`previewView`): until then a tab holds its file's name and contents alone, and
// cross-highlighting reads the contents. A tab that has a preview takes each new file there: the tab on display
// at once, the others in short steps on the main queue, or first when something reaches them. Main thread only.
#include "OndrixAppUI/Preview/Swift/SwiftPreviewModel.h"

#include "OndrixKit/Generation/Generator/GeneratorFile.h"

#include "AppKitQt/NSTabViewController.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ondrix {

class SwiftPreviewView;

class FilesTabViewController : public NSTabViewController {
public:
    using Nodes = SwiftPreviewModel::Nodes;

    struct Event {
        enum class Kind { located };

        Kind kind;
        // The tab that a highlight request selected.
        long index = -1;

        static Event located(long at) { return {Kind::located, at}; }
        friend bool operator==(const Event&, const Event&) = default;
    };

    FilesTabViewController() = default;
    ~FilesTabViewController() override;

    // Unset until the pane sets it.
    std::function<void(const Event&)> eventHandler;
    // Whether the tabs still waiting may take their files now; while it says no, the steps wait. Unset, they go
    // on at once.
    std::function<bool()> mayLoadTabs;

    // True when some tab had a line made from the node's attribute; that tab is then selected.
    virtual bool highlight(const qo::Node& node, const std::string& attribute);
    // The nodes located in the first tab that has lines from them, which is then selected; none when no tab
    // has any.
    virtual Nodes highlight(const Nodes& nodes);
    // As many tabs as files, the existing ones kept with their views and models, each loaded with its file.
    virtual void reload(TargetRuntime runtime, const std::vector<GeneratorFile>& files);
    // Whether some tab's preview still waits for its file.
    bool isLoadingTabs() const { return waitingTabs_ > 0; }

    // The Swift preview of the tab, made if need be and loaded with its file, or null when the tab holds
    // anything else.
    SwiftPreviewView* previewView(long index);
    // The tab's preview if it has been made, without making it or giving it its file; else null.
    SwiftPreviewView* madePreviewView(long index) const;

    // Switching tabs is not animated.
    void viewDidLoad() override;
    // A tab comes on display with its file.
    void tabViewWillSelectTabViewItem(NSTabView& tabView, NSTabViewItem* item) override;
    // The lines that waited in the view of a tab shown again: its view kept the preview as a subview, which
    // therefore never joined a superview anew.
    void tabViewDidSelectTabViewItem(NSTabView& tabView, NSTabViewItem* item) override;

private:
    // Highlights the lines at once in a tab on display, or keeps them in its view, if it has one, until it is
    // shown; on a match selects the tab, tells `eventHandler` when the selection moved, and highlights the
    // lines there.
    bool applyHighlight(long index, const SwiftPreviewModel::Lines& lines, bool isMatch);
    // What cross-highlighting reads of the tab: its model's lines once it has a preview (given its waiting file
    // first), else those of the contents it waits with, made into `made` for the one request; null for a tab
    // that holds anything else.
    const SourceLines* linesOf(std::size_t index, std::optional<SourceLines>& made);
    // Gives the tab's preview its waiting file, if any, making the preview first when `makes`.
    void loadWaitingTab(std::size_t index, bool makes);
    // Loads waiting previews in order until the deadline, at least one; another step follows while some wait.
    void loadWaitingTabs(std::chrono::steady_clock::time_point deadline);
    // A step at once, or a while from now.
    void scheduleLoadingStep(bool later = false);

    // By tab: the contents a tab has yet to take; empty when its preview has them.
    std::vector<std::optional<std::vector<SourceIdentityPtr>>> waitingContents_;
    // The tabs whose previews exist and wait for their files.
    std::size_t waitingTabs_ = 0;
    // Counts the reloads; a step of an earlier one does nothing.
    std::uint64_t reloads_ = 0;
};

}  // namespace ondrix
