#pragma once
// The general pasteboard over the application's clipboard: plain strings are written and read; URLs are read.

#include "AppKit/NSPasteboard.h"

class NSGeneralPasteboard : public NSPasteboard {
public:
    // The one general pasteboard; it needs a Qt Gui application to reach the clipboard.
    static NSGeneralPasteboard& general();

    std::optional<std::vector<Any>> readObjectsForClasses(const std::vector<std::string>& classNames,
                                                          const std::optional<NSPasteboardReadingOptions>& options) const override;
    std::optional<Any> propertyListForType(const NSPasteboardType& type) const override;
    NSInteger clearContents() override;
    // Only the plain-string type is written.
    bool setStringForType(const std::string& string, const NSPasteboardType& type) override;
    std::optional<std::string> stringForType(const NSPasteboardType& type) const override;

    NSInteger changeCount() const { return changeCount_; }

private:
    NSGeneralPasteboard() = default;

    NSInteger changeCount_ = 0;
};
