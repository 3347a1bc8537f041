/*
 * Keeps the field out of the focus order except for one editing session: code outside sets
 * shouldAcceptFirstResponder, and both ways out of editing, finished or aborted, clear it.
 */
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/CFileSystemItemTextField.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CVerticallyAllignedTextFieldCell.h"

#include <mutex>

namespace qo {

void CFileSystemItemTextField::setup()
{
    C0TextField::setup();
    // The cell class is set for the whole field class, so one installation serves every instance.
    static std::once_flag installed;
    std::call_once(installed, [] {
        NSTextField::setCellClass<CFileSystemItemTextField>(
            [] { return std::make_unique<CVerticallyAllignedTextFieldCell>(); });
    });
}

void CFileSystemItemTextField::textDidEndEditing(const NSNotification& notification)
{
    C0TextField::textDidEndEditing(notification);
    shouldAcceptFirstResponder = false;
}

bool CFileSystemItemTextField::abortEditing()
{
    bool aborted = C0TextField::abortEditing();
    shouldAcceptFirstResponder = false;
    return aborted;
}

}  // namespace qo
