#pragma once
// The generated-files pane of a document window: its controller and its split view item, each made on first
// use and then kept.
#include "OndrixAppUI/Preview/FilesViewController.h"

#include "AppKitQt/NSSplitViewController.h"

#include <memory>

namespace ondrix {

class FilesStack {
public:
    FilesStack() = default;
    FilesStack(const FilesStack&) = delete;
    FilesStack& operator=(const FilesStack&) = delete;

    const std::shared_ptr<FilesViewController>& viewController();
    const std::shared_ptr<NSSplitViewItem>& item();

private:
    std::shared_ptr<FilesViewController> viewController_;
    std::shared_ptr<NSSplitViewItem> item_;
};

}  // namespace ondrix
