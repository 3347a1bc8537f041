#pragma once
// The application's document controller, used for its recent-documents list alone: after each change of the
// list it calls onUpdate.
#include "AppKitQt/NSDocumentController.h"

#include <functional>

namespace ondrix {

class DocumentController : public NSDocumentController {
public:
    using NSDocumentController::NSDocumentController;

    // Called after the list changed; may be empty.
    std::function<void()> onUpdate;

    void noteNewRecentDocumentURL(const URL& url) override;
    void clearRecentDocuments(NSObject* sender) override;

private:
    void didUpdate() const;
};

}  // namespace ondrix
