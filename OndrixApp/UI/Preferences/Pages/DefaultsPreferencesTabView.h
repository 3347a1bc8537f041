#pragma once
// The page of the defaults for generated files: the author and company of their header comment, saved
// together by one button.
#include "OndrixAppUI/Preferences/PreferencesTabView.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TextField.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "AppKitQt/NSGridView.h"

#include <memory>
#include <optional>
#include <string>

namespace ondrix {

class GenerationSettings;

// The edited author and company, read from the settings on first use, and whether they differ from what
// is stored.
class DefaultsPreferencesTabViewModel {
public:
    explicit DefaultsPreferencesTabViewModel(std::shared_ptr<GenerationSettings> settings);
    virtual ~DefaultsPreferencesTabViewModel() = default;

    const std::shared_ptr<GenerationSettings>& settings() const { return settings_; }
    virtual const std::string& author();
    virtual void setAuthor(std::string author) { author_ = std::move(author); }
    virtual const std::string& company();
    virtual void setCompany(std::string company) { company_ = std::move(company); }

    // Stores both without telling this settings object's own observers, then asks open documents to
    // generate again.
    virtual void apply();
    // Against the stored values, read at each call.
    virtual bool hasChanges();

private:
    std::shared_ptr<GenerationSettings> settings_;
    std::optional<std::string> author_;
    std::optional<std::string> company_;
};

class DefaultsPreferencesTabView : public PreferencesTabView {
public:
    explicit DefaultsPreferencesTabView(std::shared_ptr<DefaultsPreferencesTabViewModel> viewModel);

    // Made on first use.
    virtual NSGridView& gridView();
    virtual qo::Label& authorLabel();
    virtual qo::Label& companyLabel();
    virtual qo::TextField& authorField();
    virtual qo::TextField& companyField();
    virtual qo::Button& applyButton();

    const std::shared_ptr<DefaultsPreferencesTabViewModel>& viewModel() const { return viewModel_; }

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;
    void setupDefaults() override;

private:
    void updateApplyButton();

    qo::HeldView<NSGridView> gridView_;
    qo::HeldView<qo::Label> authorLabel_;
    qo::HeldView<qo::Label> companyLabel_;
    qo::HeldView<qo::TextField> authorField_;
    qo::HeldView<qo::TextField> companyField_;
    qo::HeldView<qo::Button> applyButton_;
    std::shared_ptr<DefaultsPreferencesTabViewModel> viewModel_;
};

}  // namespace ondrix
