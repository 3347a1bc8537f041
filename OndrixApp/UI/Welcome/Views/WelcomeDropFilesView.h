#pragma once
// The drop zone of the welcome window's left column: it takes dragged files whose extension is exactly
// "xib" or "storyboard", frames itself in the selected control colour while such a drag is over it, and
// hands every accepted file of a drop to its owner at once. Other files are passed over silently.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"

#include "Foundation/URL.h"

#include <functional>
#include <vector>

namespace ondrix {

class WelcomeDropFilesView : public qo::View {
public:
    // Called once per drop that had accepted files, with all of them in pasteboard order.
    std::function<void(const std::vector<URL>&)> handleOpenURLs;

    bool isReceivingDrag() const { return isReceivingDrag_; }

    // The drag's file URLs whose extension is one the application opens, in pasteboard order; none when the
    // drag holds anything but URLs.
    std::vector<URL> documentURLs(NSDraggingInfo& info) const;

    NSDragOperation draggingEntered(NSDraggingInfo& sender) override;
    void draggingExited(NSDraggingInfo* sender) override;
    bool prepareForDragOperation(NSDraggingInfo& sender) override;
    bool performDragOperation(NSDraggingInfo& sender) override;
    void drawRect(const CGRect& dirtyRect) override;

protected:
    void setupUI() override;

private:
    void setReceivingDrag(bool receiving);

    bool isReceivingDrag_ = false;
};

}  // namespace ondrix
