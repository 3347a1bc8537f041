/*
 * Makes the button and the spinner that small windows share; the factories' results go straight
 * into unique pointers, so the caller owns the control from the start.
 */
#include "OndrixAppUI/Common/Controls.h"

#include "vynUIExtensions/AppKit/Controls/NSButton+Make.h"

namespace ondrix {

std::unique_ptr<qo::Button> borderedButton(std::string title)
{
    return std::unique_ptr<qo::Button>(qo::makeButton<qo::Button>(std::move(title), true));
}

std::unique_ptr<qo::ProgressIndicator> smallSpinner()
{
    std::unique_ptr<qo::ProgressIndicator> spinner(
        qo::makeProgressIndicator<qo::ProgressIndicator>(NSProgressIndicator::Style::spinning, NSControlSize::small));
    spinner->setDisplayedWhenStopped(false);
    return spinner;
}

}  // namespace ondrix
