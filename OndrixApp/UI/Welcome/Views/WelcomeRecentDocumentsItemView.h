#pragma once
// One row of the welcome window's recent documents: the storyboard icon beside the file's name over its
// folder, the home folder shown as "~". Both texts turn near-white while the row is selected.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableRowItemView.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include <optional>
#include <string>

class URL;

namespace ondrix {

class WelcomeRecentDocumentsItemView : public qo::TableRowItemView {
public:
    // The path as a row shows it: a leading home folder, followed by "/" or the whole path, becomes "~";
    // without a home folder the path stays as it is.
    static std::string shownPath(const std::string& path, const std::optional<std::string>& home);

    // Each made on first use, then kept.
    qo::StackView& mainStackView();
    qo::ImageView& iconImageView();
    qo::StackView& labelsStackView();
    qo::Label& fileLabel();
    qo::Label& directoryLabel();

    // Fills the row for the file, shortening the user's real home folder.
    void configure(const URL& url);
    void configure(const URL& url, const std::optional<std::string>& home);

    void setSelected(bool selected) override;

protected:
    void setupUI() override;
    void setupLayout() override;

private:
    qo::HeldView<qo::StackView> mainStackView_;
    qo::HeldView<qo::ImageView> iconImageView_;
    qo::HeldView<qo::StackView> labelsStackView_;
    qo::HeldView<qo::Label> fileLabel_;
    qo::HeldView<qo::Label> directoryLabel_;
};

}  // namespace ondrix
