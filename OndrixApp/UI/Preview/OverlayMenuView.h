#pragma once
// The small floating menu in the bottom-right corner of a preview: info, copy, highlight toggle and settings
// buttons in a capsule, half transparent until the pointer is over it. Which buttons show depends on the kind:
// the Swift menu copies, the XML menu toggles the shared document-highlighting setting and, while that is on,
// offers the info button. The pointer shows the arrow over it, whatever the text below would show.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TrackableView.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "vynFoundationObservables/Disposable.h"
#include "vynUI/DynamicColor.h"
#include "vynUI/SystemAppearance.h"

#include <functional>
#include <memory>

namespace ondrix {

class OverlayMenuView : public qo::TrackableView {
public:
    enum class Kind { xml = 0, swift = 1 };

    explicit OverlayMenuView(unsigned options);

    Kind kind() const { return kind_; }
    // Shows and hides the buttons of the kind; only the XML menu follows the highlighting setting.
    void setKind(Kind kind);
    bool isHighlighted() const { return isHighlighted_; }
    void setHighlighted(bool highlighted) { isHighlighted_ = highlighted; }

    // Each given the pressed button; an unset one does nothing.
    std::function<void(NSButton&)> onCopy;
    std::function<void()> onPreferences;
    std::function<void(NSButton&)> onInfo;

    // Each made on first use, then kept.
    qo::StackView& stackView();
    qo::Button& copyButton();
    qo::Button& settingsButton();
    qo::Button& infoButton();
    qo::Button& highlightButton();

    const qo::DynamicColor& outlineColor() const { return outlineColor_; }
    static constexpr CGFloat defaultAplha = 0.5;
    // The subscription to the highlighting setting.
    const std::shared_ptr<qo::Observable>& highlightObserver() const { return highlightObserver_; }

    void mouseMoved(const NSEvent& event) override;
    void resetCursorRects() override;
    // A capsule: the corner radius is half the smaller side.
    void layout() override;

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;
    void setupDefaults() override;
    void setupAppearance(qo::SystemAppearance appearance) override;

private:
    void applyKind();
    void showHighlighting(bool highlighted);

    Kind kind_ = Kind::xml;
    bool isHighlighted_ = false;
    qo::HeldView<qo::StackView> stackView_;
    qo::HeldView<qo::Button> copyButton_;
    qo::HeldView<qo::Button> settingsButton_;
    qo::HeldView<qo::Button> infoButton_;
    qo::HeldView<qo::Button> highlightButton_;
    qo::DynamicColor outlineColor_;
    std::shared_ptr<qo::Observable> highlightObserver_;
    // Lives as long as the menu: the setting's observer holds the menu through it, weakly.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
};

}  // namespace ondrix
