#pragma once
// The page of the code's look: the font size, typed or picked from the standard sizes, the appearance, and the
// themes for light and dark appearances.
#include "OndrixAppUI/Preferences/PreferencesTabView.h"

#include "OndrixApp/Settings/Persisted/AppearanceType.h"

#include "vynTextTheming/ColorThemeID.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ComboBox.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/GenericPopUpButton.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "AppKitQt/NSGridView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ondrix {

class UISettings;

// A font size as typed: a base-10 integer with an optional sign, nothing else.
std::optional<int> parsedFontSize(const std::string& text);

class AppearancePreferencesTabView : public PreferencesTabView, public NSComboBoxDelegate {
public:
    explicit AppearancePreferencesTabView(std::vector<CGFloat> fontSizes);

    // Made on first use.
    virtual NSGridView& gridView();
    virtual const std::shared_ptr<UISettings>& settings();
    virtual qo::GenericPopUpButton<AppearanceType>& themeSettingsPopup();
    virtual qo::GenericPopUpButton<qo::ColorThemeID>& lightThemesPopup();
    virtual qo::GenericPopUpButton<qo::ColorThemeID>& darkThemesPopup();
    virtual qo::Label& themeSettingsLabel();
    virtual qo::Label& lightThemesLabel();
    virtual qo::Label& darkThemesLabel();
    virtual qo::Label& fontSizeLabel();
    virtual qo::Label& themeInfoLabel();
    virtual qo::ComboBox& fontSizeStepper();

    const std::vector<CGFloat>& fontSizes() const { return fontSizes_; }

    // Refuses to end editing on a size that does not parse or lies outside the standard sizes.
    bool controlIsValidObject(NSControl& control, const Any& object) override;
    void controlTextDidChange(const NSNotification& notification) override;
    void comboBoxSelectionDidChange(const NSNotification& notification) override;

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;
    void setupDefaults() override;

private:
    bool isValid(std::optional<int> size) const;
    // The box's text as a size; -1 when it does not parse.
    double loggedValue(std::optional<int> size) const { return size ? double(*size) : -1.0; }
    void colorFontSize(std::optional<int> size);
    void storeFontSize(int size);
    void selectStoredValues();

    qo::HeldView<NSGridView> gridView_;
    std::shared_ptr<UISettings> settings_;
    qo::HeldView<qo::GenericPopUpButton<AppearanceType>> themeSettingsPopup_;
    qo::HeldView<qo::GenericPopUpButton<qo::ColorThemeID>> lightThemesPopup_;
    qo::HeldView<qo::GenericPopUpButton<qo::ColorThemeID>> darkThemesPopup_;
    qo::HeldView<qo::Label> themeSettingsLabel_;
    qo::HeldView<qo::Label> lightThemesLabel_;
    qo::HeldView<qo::Label> darkThemesLabel_;
    qo::HeldView<qo::Label> fontSizeLabel_;
    qo::HeldView<qo::Label> themeInfoLabel_;
    qo::HeldView<qo::ComboBox> fontSizeStepper_;
    std::vector<CGFloat> fontSizes_;
};

}  // namespace ondrix
