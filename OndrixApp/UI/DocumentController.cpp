/*
 * Lets the base class handle a change of the list first and calls onUpdate afterwards, so the
 * callback does not run ahead of the change.
 */
#include "OndrixAppUI/DocumentController.h"

namespace ondrix {

void DocumentController::noteNewRecentDocumentURL(const URL& url)
{
    NSDocumentController::noteNewRecentDocumentURL(url);
    didUpdate();
}

void DocumentController::clearRecentDocuments(NSObject* sender)
{
    NSDocumentController::clearRecentDocuments(sender);
    didUpdate();
}

void DocumentController::didUpdate() const
{
    if (onUpdate) onUpdate();
}

}  // namespace ondrix
