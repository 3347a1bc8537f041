#pragma once
// The base of the library's buttons: the platform button, with nothing to set up.

#include "AppKitQt/NSButton.h"

namespace qo {

class C0Button : public NSButton {
public:
    using NSButton::NSButton;
};

}  // namespace qo
