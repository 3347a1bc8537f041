#pragma once
// The base of the library's labels: the platform text field, with nothing to set up.

#include "AppKitQt/NSTextField.h"

#include <memory>
#include <string>
#include <utility>

namespace qo {

class C0Label : public NSTextField {
public:
    using NSTextField::NSTextField;

    // The platform's label, as an instance of the class named.
    template <class L = C0Label>
    static std::unique_ptr<L> label(std::string string)
    {
        return std::unique_ptr<L>(NSTextField::labelWithString<L>(std::move(string)));
    }
};

}  // namespace qo
