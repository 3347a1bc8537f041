#pragma once
// The XML pane of a document window: the XML preview, the controller that hosts it and its split view item,
// each made on first use and then kept.
#include "OndrixAppUI/Preview/TextViewController.h"
#include "OndrixAppUI/Preview/Xib/XibPreviewView.h"

#include "AppKitQt/NSSplitViewController.h"

#include <memory>

namespace ondrix {

class XibStack {
public:
    XibStack() = default;
    XibStack(const XibStack&) = delete;
    XibStack& operator=(const XibStack&) = delete;

    XibPreviewView& view();
    // Takes the view.
    const std::shared_ptr<TextViewController>& viewController();
    const std::shared_ptr<NSSplitViewItem>& item();

private:
    // Until the controller takes it.
    std::unique_ptr<XibPreviewView> heldView_;
    XibPreviewView* view_ = nullptr;
    std::shared_ptr<TextViewController> viewController_;
    std::shared_ptr<NSSplitViewItem> item_;
};

}  // namespace ondrix
