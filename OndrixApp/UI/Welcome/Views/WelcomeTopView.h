#pragma once
// The welcome window's header: the application icon, the welcome title and the version line, centred one
// under the other.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include <cstdint>
#include <string>

namespace ondrix {

class WelcomeTopView : public qo::View {
public:
    explicit WelcomeTopView(const CGRect& frame = CGRect()) : View(frame) {}

    // Made on first use.
    qo::ImageView& iconImageView();
    qo::StackView& stackView();
    qo::Label& welcomeToAppLabel();
    qo::Label& appVersionLabel();

protected:
    void setupUI() override;
    void setupLayout() override;

private:
    qo::HeldView<qo::ImageView> iconImageView_;
    qo::HeldView<qo::StackView> stackView_;
    qo::HeldView<qo::Label> welcomeToAppLabel_;
    qo::HeldView<qo::Label> appVersionLabel_;
};

// "Version 2.3 (118)" from the short version and the build number; under unit tests always
// "Version 1.2.3 (45)".
std::string welcomeVersionText(bool isUnitTesting, const std::string& shortVersion, std::int64_t buildNumber);

}  // namespace ondrix
