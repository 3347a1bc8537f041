#pragma once
// The current colour theme of the code views, made from the look settings: a new theme object is
// published when the font size changes and on every call of updateTheme.
#include "OndrixApp/Settings/Persisted/UISettings.h"

#include "vynFoundationObservables/ObservableValue.h"
#include "vynTextTheming/ColorTheme.h"
#include "vynUI/SystemAppearance.h"

#include <memory>

namespace ondrix {

class AppAppearance {
public:
    AppAppearance();
    virtual ~AppAppearance() = default;
    AppAppearance(const AppAppearance&) = delete;
    AppAppearance& operator=(const AppAppearance&) = delete;

    // Made on first use; it owns the font-size observer.
    virtual const std::shared_ptr<UISettings>& uiSettings();
    virtual const std::shared_ptr<qo::ColorTheme>& theme() const { return theme_.value(); }
    virtual void setTheme(std::shared_ptr<qo::ColorTheme> theme) { theme_.setValue(std::move(theme)); }
    virtual qo::ObservableValue<std::shared_ptr<qo::ColorTheme>>& themeObservable() { return theme_; }

    // The light or dark theme setting of the appearance, at the current font size; always published.
    virtual void updateTheme(qo::SystemAppearance appearance);

private:
    void fontSizeDidChange();

    std::shared_ptr<UISettings> uiSettings_;
    qo::ObservableValue<std::shared_ptr<qo::ColorTheme>> theme_;
};

}  // namespace ondrix
