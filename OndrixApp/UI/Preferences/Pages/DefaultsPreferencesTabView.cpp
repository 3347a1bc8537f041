/*
 * Lets the user edit the author and company and save both with one button. Typing goes from a
 * field into the view model, which holds the edited values apart from the stored ones; the button
 * is enabled while the two differ. Pressing it stores both values and posts the change to the
 * application state. Changes to the stored values come back through observers that rewrite the
 * fields.
 */
#include "OndrixAppUI/Preferences/Pages/DefaultsPreferencesTabView.h"

#include "OndrixAppUI/Common/Controls.h"
#include "OndrixAppUI/Preferences/Pages/PageLayout.h"

#include "OndrixApp/App.h"
#include "OndrixApp/L10n.h"
#include "OndrixApp/Settings/Persisted/GenerationSettings.h"
#include "OndrixApp/State.h"

#include "vynUI/Extensions/LayoutPriority.h"
#include "vynUIExtensions/AppKit/Controls/NSButton+Make.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"

namespace ondrix {

DefaultsPreferencesTabViewModel::DefaultsPreferencesTabViewModel(std::shared_ptr<GenerationSettings> settings)
    : settings_(std::move(settings))
{
}

// The stored value is read once and then kept, so later calls return the edit and not the setting.
// The optional tells a value never read from one cleared by the user: an emptied field stays an
// empty string and is not read again.
const std::string& DefaultsPreferencesTabViewModel::author()
{
    if (!author_) author_ = settings_->author();
    return *author_;
}

const std::string& DefaultsPreferencesTabViewModel::company()
{
    if (!company_) company_ = settings_->company();
    return *company_;
}

// Going through the getters means a field never touched is written back with its stored value. The
// change is posted after both are stored, so whoever reads the settings in response finds the new
// pair.
void DefaultsPreferencesTabViewModel::apply()
{
    settings_->setString(author(), settings_->authorSetting().key(), false);
    settings_->setString(company(), settings_->companySetting().key(), false);
    App::shared().state().onGenerationSettingsDidChanged().postChange();
}

// Typing the old text again counts as no change: with "A" stored, "AB" gives true and going back
// to "A" gives false.
bool DefaultsPreferencesTabViewModel::hasChanges()
{
    return author() != settings_->author() || company() != settings_->company();
}

DefaultsPreferencesTabView::DefaultsPreferencesTabView(std::shared_ptr<DefaultsPreferencesTabViewModel> viewModel)
    : PreferencesTabView(PreferencesPageID::defaults), viewModel_(std::move(viewModel))
{
}

NSGridView& DefaultsPreferencesTabView::gridView()
{
    return gridView_.get([] { return pages::makeGrid(); });
}

qo::Label& DefaultsPreferencesTabView::authorLabel()
{
    return authorLabel_.get([] { return pages::titleLabel(L10n::Preference::Misc::Author::title()); });
}

qo::Label& DefaultsPreferencesTabView::companyLabel()
{
    return companyLabel_.get([] { return pages::titleLabel(L10n::Preference::Misc::Company::title()); });
}

qo::TextField& DefaultsPreferencesTabView::authorField()
{
    return authorField_.get([] { return qo::make<qo::TextField>(); });
}

qo::TextField& DefaultsPreferencesTabView::companyField()
{
    return companyField_.get([] { return qo::make<qo::TextField>(); });
}

qo::Button& DefaultsPreferencesTabView::applyButton()
{
    return applyButton_.get([] { return borderedButton(L10n::Common::Action::save()); });
}

void DefaultsPreferencesTabView::setupUI()
{
    NSGridView& grid = gridView();
    grid.setContentHuggingPriority(NSLayoutConstraint::Priority(500), NSLayoutConstraint::Orientation::vertical);
    grid.setXPlacement(NSGridCellPlacement::fill);
    grid.setRowAlignment(NSGridRowAlignment::lastBaseline);
    // Besides setting the alignment, these loops make the labels and fields, which must exist
    // before they are released into the grid.
    for (qo::Label* label : {&authorLabel(), &companyLabel()}) label->setAlignment(NSTextAlignment::right);
    for (qo::TextField* field : {&authorField(), &companyField()})
        qo::setHorizontalHugging(*field, qo::LayoutPriority::belowDefaultLow);
    grid.addRowWithViews({authorLabel_.release(), authorField_.release()});
    grid.addRowWithViews({companyLabel_.release(), companyField_.release()});
    // The reference is taken before the release, as it is needed below to find the button's cell.
    qo::Button& button = applyButton();
    NSGridRow* buttonRow = grid.addRowWithViews({applyButton_.release()});
    buttonRow->mergeCellsInRange({0, 2});
    buttonRow->setTopPadding(4);
    // The grid fills its cells by default, which would stretch the button over both columns; this
    // cell keeps it at its own width on the trailing side.
    grid.cellForView(&button)->setXPlacement(NSGridCellPlacement::trailing);
    gridView_.addTo(*this);
}

void DefaultsPreferencesTabView::setupLayout()
{
    pages::pin(gridView(), {15, 15, 12, 15});
    pages::requireMinimumWidth(*this, 280);
}

// The fields start from the stored values. The button is updated last; with nothing edited, the
// view model reads those same values and the button starts disabled.
void DefaultsPreferencesTabView::setupDefaults()
{
    authorField().setStringValue(viewModel_->settings()->author());
    companyField().setStringValue(viewModel_->settings()->company());
    updateApplyButton();
}

void DefaultsPreferencesTabView::setupHandlers()
{
    NSWeakReference<DefaultsPreferencesTabView> weakSelf(this);
    // The model takes the text first, because updateApplyButton asks it whether anything differs.
    authorField().onTextDidChange.setCallback([weakSelf](const std::string& text) {
        if (auto* page = weakSelf.get()) {
            page->viewModel_->setAuthor(text);
            page->updateApplyButton();
        }
    });
    companyField().onTextDidChange.setCallback([weakSelf](const std::string& text) {
        if (auto* page = weakSelf.get()) {
            page->viewModel_->setCompany(text);
            page->updateApplyButton();
        }
    });
    const auto& settings = viewModel_->settings();
    settings->observe(settings->authorSetting().key(), true, [weakSelf] {
        if (auto* page = weakSelf.get()) page->authorField().setStringValue(page->viewModel_->settings()->author());
    });
    settings->observe(settings->companySetting().key(), true, [weakSelf] {
        if (auto* page = weakSelf.get()) page->companyField().setStringValue(page->viewModel_->settings()->company());
    });
    qo::setHandler(applyButton(), this, [](DefaultsPreferencesTabView& page) {
        page.viewModel_->apply();
        // Compares again after storing, so the button goes off once the edited and stored values
        // match.
        page.updateApplyButton();
    });
}

void DefaultsPreferencesTabView::updateApplyButton() { applyButton().setEnabled(viewModel_->hasChanges()); }

}  // namespace ondrix
