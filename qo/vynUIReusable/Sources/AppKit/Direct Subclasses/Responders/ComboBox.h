#pragma once
// A combo box laid out with Auto Layout that tells a closure its whole text after every change.

#include "AppKitQt/NSComboBox.h"

#include <functional>
#include <string>

namespace qo {

class ComboBox : public NSComboBox {
public:
    explicit ComboBox(const CGRect& frame = CGRect());

    void textDidChange(const NSNotification& notification) override;

    std::function<void(const std::string&)> onTextDidChange;
};

}  // namespace qo
