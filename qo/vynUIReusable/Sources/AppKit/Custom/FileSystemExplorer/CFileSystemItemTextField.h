#pragma once
// The name field of a file-system item cell. It takes the keyboard only while unlocked, so renaming starts
// from the keyboard; the end or abort of editing locks it again.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0TextField.h"

namespace qo {

class CFileSystemItemTextField : public C0TextField {
public:
    using C0TextField::C0TextField;

    bool shouldAcceptFirstResponder = false;

    bool acceptsFirstResponder() const override { return shouldAcceptFirstResponder; }
    void textDidEndEditing(const NSNotification& notification) override;
    bool abortEditing() override;

protected:
    // Fields of this class draw through the vertically centred cell, installed by the first one set up.
    void setup() override;
};

}  // namespace qo
