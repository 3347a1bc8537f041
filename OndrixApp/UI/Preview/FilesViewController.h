#pragma once
// The generated-files pane, below the XML pane of a document window: a strip of file tabs over a separator
// and the tab view controller that shows one Swift preview per generated file. The strip and the tabs follow
// each other: a click on a tab shows its file, and a tab that cross-highlighting selected is scrolled into
// the strip. While the split view collapses the pane, each file's text keeps its width.
#include "OndrixAppUI/Preview/FileTabBarItem.h"
#include "OndrixAppUI/Preview/FileTabBarTabViewItem.h"
#include "OndrixAppUI/Preview/FilesTabViewController.h"
#include "OndrixAppUI/Preview/SplitViewCollapsing.h"

#include "OndrixKit/Generation/Generator/GeneratorFile.h"

#include "vynUIReusable/AppKit/Custom/TabBar/TabBarView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include <memory>
#include <vector>

namespace ondrix {

class FilesViewController : public qo::ViewController, public SplitViewCollapsing {
public:
    using TabBar = qo::TabBarView<FileTabBarItem, FileTabBarTabViewItem>;

    FilesViewController() = default;
    ~FilesViewController() override;

    // Each made on first use, then kept.
    TabBar& tabBarView();
    qo::View& separator();
    qo::View& containerView();
    const std::shared_ptr<FilesTabViewController>& tabViewController();
    // Those of the last `show`.
    const std::vector<GeneratorFile>& files() const { return files_; }

    // After every generation run: one tab per file, in order, the first one selected and shown; no files
    // leave no tab and nothing selected.
    virtual void show(TargetRuntime runtime, std::vector<GeneratorFile> files);

    // Passed to every tab whose controller collapses.
    void prepareForCollapse() override;
    void restoreAfterExpand() override;

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;

private:
    qo::HeldView<TabBar> tabBarView_;
    qo::HeldView<qo::View> separator_;
    qo::HeldView<qo::View> containerView_;
    std::shared_ptr<FilesTabViewController> tabViewController_;
    std::vector<GeneratorFile> files_;
};

}  // namespace ondrix
