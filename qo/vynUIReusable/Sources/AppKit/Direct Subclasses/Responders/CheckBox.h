#pragma once
// A check box with a Boolean state whose actions run a closure with it.

#include "AppKitQt/NSButton.h"

#include <functional>
#include <memory>
#include <string>

namespace qo {

class CheckBox : public NSButton {
public:
    using Handler = std::function<void(bool isChecked)>;

    using NSButton::NSButton;

    // A check box made by the platform's check-box factory, whose every action runs the handler.
    static std::unique_ptr<CheckBox> make(std::string title, Handler handler);

    // Whether the state is on; writing sets it on or off, also from the mixed state.
    bool isChecked() const { return state() == NSControlStateValueOn; }
    void setChecked(bool checked) { setState(checked ? NSControlStateValueOn : NSControlStateValueOff); }

    // Replaces the handler bound before; the check box is held weakly.
    void setHandler(Handler handler);
};

}  // namespace qo
