#pragma once
// The line under a report or a feedback form that says what is sent; a click on it opens the privacy-policy
// page in the browser.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "OndrixApp/WebsiteURL.h"

namespace ondrix {

class PrivacyLinkView : public qo::View {
public:
    explicit PrivacyLinkView(const CGRect& frame = CGRect()) : View(frame) {}

    // Made on first use.
    qo::Label& privacyLabel();
    qo::View& spacer();
    qo::StackView& privacyStackView();

    // How the page is handed to the desktop; the browser unless replaced.
    void setOpener(URLOpener opener) { opener_ = std::move(opener); }

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;

private:
    qo::HeldView<qo::Label> privacyLabel_;
    qo::HeldView<qo::View> spacer_;
    qo::HeldView<qo::StackView> privacyStackView_;
    URLOpener opener_ = openInBrowser;
};

// The note's text: the parts between pairs of asterisks underlined in the link colour, the asterisks removed.
NSAttributedString privacyNote(const std::string& text);

}  // namespace ondrix
