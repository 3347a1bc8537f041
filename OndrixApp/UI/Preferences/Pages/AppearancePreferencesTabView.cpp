/*
 * Shows the look settings and writes them back as the user changes them. The pop-ups store a
 * choice at once and are selected again from the settings when one of their keys changes. The font
 * size can be typed or picked, and both ways lead through parsedFontSize; its text turns red while
 * the size is invalid, and typing alone stores nothing until editing ends. The views are made by
 * their getters, then handed to the grid, and the same getters are used afterwards to fill and
 * style them.
 */
#include "OndrixAppUI/Preferences/Pages/AppearancePreferencesTabView.h"

#include "OndrixAppUI/Preferences/Pages/PageLayout.h"

#include "OndrixApp/AppLog.h"
#include "OndrixApp/L10n.h"
#include "OndrixApp/Settings/Persisted/UISettings.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "vynFoundationExtensions/QORMutableAttributedString.h"
#include "vynRuntime/Describing.h"
#include "vynUI/Extensions/LayoutPriority.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"

#include <algorithm>
#include <charconv>

namespace ondrix {

// The sign is taken off by hand, since from_chars accepts a minus but no plus. "+12" gives 12 and
// "-3" gives -3; "12pt" gives nothing because the parse stops before the end, as do a leading
// space and a number too large for int.
std::optional<int> parsedFontSize(const std::string& text)
{
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Refuses an empty text, a lone sign and a second sign. Without the last test "--5" would
    // pass, as from_chars would read the remaining "-5" itself.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return negative ? -value : value;
}

namespace {

std::string appearanceTitle(AppearanceType type)
{
    switch (type) {
    case AppearanceType::system: return L10n::Preference::Themes::Appearance::default_();
    case AppearanceType::light: return L10n::Preference::Themes::Appearance::light();
    case AppearanceType::dark: return L10n::Preference::Themes::Appearance::dark();
    }
    // Reached by a value outside the three cases above, which gets an empty title.
    return {};
}

NSAttributedString themeInfo()
{
    const CGFloat size = NSFont::systemFontSize();
    auto text = std::make_shared<NSMutableAttributedString>(
        NSString("The *Default* appearance corresponds to appearance set in System preferences."),
        NSAttributedString::Attributes{{NSFontAttributeName, NSFont::systemFontOfSize(size - 1)},
                                       {NSForegroundColorAttributeName, pages::infoColor()}});
    // The bold span is set slightly smaller than the text around it: with a system size of 13 the
    // text is 12 and the bold word 11.65.
    qo::ext(text).addAttributesToSpansEnclosedBy(NSString("*"),
                                                 {{NSFontAttributeName, NSFont::boldSystemFontOfSize(size - 1.35)}});
    return *text;
}

template <class T>
std::unique_ptr<qo::GenericPopUpButton<T>> popUp()
{
    return std::make_unique<qo::GenericPopUpButton<T>>(false);
}

}  // namespace

// The sizes serve twice: as the entries of the box's list, and, through their smallest and
// largest, as the limits of what may be typed.
AppearancePreferencesTabView::AppearancePreferencesTabView(std::vector<CGFloat> fontSizes)
    : PreferencesTabView(PreferencesPageID::appearance), fontSizes_(std::move(fontSizes))
{
}

NSGridView& AppearancePreferencesTabView::gridView()
{
    return gridView_.get([] { return pages::makeGrid(); });
}

const std::shared_ptr<UISettings>& AppearancePreferencesTabView::settings()
{
    if (!settings_) settings_ = std::make_shared<UISettings>();
    return settings_;
}

qo::GenericPopUpButton<AppearanceType>& AppearancePreferencesTabView::themeSettingsPopup()
{
    return themeSettingsPopup_.get([] { return popUp<AppearanceType>(); });
}

qo::GenericPopUpButton<qo::ColorThemeID>& AppearancePreferencesTabView::lightThemesPopup()
{
    return lightThemesPopup_.get([] { return popUp<qo::ColorThemeID>(); });
}

qo::GenericPopUpButton<qo::ColorThemeID>& AppearancePreferencesTabView::darkThemesPopup()
{
    return darkThemesPopup_.get([] { return popUp<qo::ColorThemeID>(); });
}

qo::Label& AppearancePreferencesTabView::themeSettingsLabel()
{
    return themeSettingsLabel_.get([] { return pages::titleLabel(L10n::Preference::Themes::Appearance::title()); });
}

qo::Label& AppearancePreferencesTabView::lightThemesLabel()
{
    return lightThemesLabel_.get([] { return pages::titleLabel(L10n::Preference::Themes::LightTheme::title()); });
}

qo::Label& AppearancePreferencesTabView::darkThemesLabel()
{
    return darkThemesLabel_.get([] { return pages::titleLabel(L10n::Preference::Themes::DarkTheme::title()); });
}

qo::Label& AppearancePreferencesTabView::fontSizeLabel()
{
    return fontSizeLabel_.get([] { return pages::titleLabel(L10n::Preference::Appearance::fontSize()); });
}

qo::Label& AppearancePreferencesTabView::themeInfoLabel()
{
    return themeInfoLabel_.get([] { return std::make_unique<qo::Label>(); });
}

qo::ComboBox& AppearancePreferencesTabView::fontSizeStepper()
{
    return fontSizeStepper_.get([] { return std::make_unique<qo::ComboBox>(); });
}

void AppearancePreferencesTabView::setupUI()
{
    NSGridView& grid = gridView();
    qo::Label& info = themeInfoLabel();
    // Called for their effect alone: each getter makes its view, so that the release calls below
    // have something to hand over. A view missing here would not exist yet when its row is added.
    fontSizeLabel(), fontSizeStepper(), themeSettingsLabel(), themeSettingsPopup();
    lightThemesLabel(), lightThemesPopup(), darkThemesLabel(), darkThemesPopup();
    grid.addRowWithViews({fontSizeLabel_.release(), fontSizeStepper_.release()});
    grid.addRowWithViews({themeSettingsLabel_.release(), themeSettingsPopup_.release()});
    // The note has a row to itself, so its cell is merged over both columns, starting at column 0
    // and spanning 2.
    grid.addRowWithViews({themeInfoLabel_.release()})->mergeCellsInRange({0, 2});
    grid.addRowWithViews({lightThemesLabel_.release(), lightThemesPopup_.release()});
    grid.addRowWithViews({darkThemesLabel_.release(), darkThemesPopup_.release()});
    gridView_.addTo(*this);
    grid.setContentHuggingPriority(NSLayoutConstraint::Priority(500), NSLayoutConstraint::Orientation::vertical);
    grid.setXPlacement(NSGridCellPlacement::fill);
    grid.setYPlacement(NSGridCellPlacement::center);
    grid.setRowAlignment(NSGridRowAlignment::lastBaseline);

    // Entries are stored as int, the same type setupDefaults looks them up with, so a stored size
    // finds its entry. A fractional size loses its fraction: 12.5 is listed as 12.
    for (CGFloat size : fontSizes_) fontSizeStepper().addItemWithObjectValue(Any(int(size)));
    for (AppearanceType type : {AppearanceType::system, AppearanceType::light, AppearanceType::dark})
        themeSettingsPopup().addItem(appearanceTitle(type), type);
    for (auto* popup : {&lightThemesPopup(), &darkThemesPopup()})
        for (qo::ColorThemeID id : qo::ColorThemeID::allCases()) popup->addItem(std::string(id.name()), id);
    // Selection goes by value, so it has to follow the filling of the pop-ups.
    selectStoredValues();

    // Controls hug their content less than the default, so the spare width of the page goes to
    // them and not to the labels.
    for (NSView* control : std::initializer_list<NSView*>{&themeSettingsPopup(), &lightThemesPopup(),
                                                          &darkThemesPopup(), &fontSizeStepper()})
        qo::setHorizontalHugging(*control, qo::LayoutPriority::belowDefaultLow);
    for (qo::Label* label : {&themeSettingsLabel(), &lightThemesLabel(), &darkThemesLabel(), &fontSizeLabel()})
        label->setAlignment(NSTextAlignment::right);

    info.setAttributedStringValue(themeInfo());
    info.setSelectable(true);
    // Together with being selectable, this keeps the bold word and the small font when the user
    // clicks into the note; a plain field would redraw it in a single style.
    info.setAllowsEditingTextAttributes(true);
    info.textFieldCell()->setLineBreakMode(NSLineBreakMode::byWordWrapping);
    // Zero lifts the limit on lines. With the low compression resistance below, the note wraps to
    // the width of the page and does not push the page wider.
    info.setMaximumNumberOfLines(0);
    qo::setHorizontalCompressionResistance(info, qo::LayoutPriority::belowDefaultLow);
    pages::requireMinimumWidth(*this, 340);
}

void AppearancePreferencesTabView::setupLayout() { pages::pin(gridView(), {15, 15, 15, 15}); }

// Shows the stored size, cut to a whole number. The text is set before the entry is selected, so a
// size that is not in the list is still shown. This runs again from the font size observer, so it
// must stay fit for repeated calls.
void AppearancePreferencesTabView::setupDefaults()
{
    int size = int(settings()->fontSize());
    qo::ComboBox& combo = fontSizeStepper();
    combo.setStringValue(std::to_string(size));
    combo.selectItemWithObjectValue(Any(size));
    colorFontSize(parsedFontSize(combo.stringValue()));
}

void AppearancePreferencesTabView::setupHandlers()
{
    qo::ComboBox& combo = fontSizeStepper();
    combo.setDelegate(this);
    // Runs when the box sends its action. A text that does not parse is logged as -1 and leaves
    // the stored size alone.
    qo::setHandler(combo, this, [](AppearancePreferencesTabView& page) {
        std::optional<int> size = parsedFontSize(page.fontSizeStepper().stringValue());
        appLog()->verbose("Font size editing completed. New value: " + qo::describingDouble(page.loggedValue(size)));
        if (size) page.storeFontSize(*size);
    });

    // The page owns the pop-ups that hold these callbacks, so they refer to it weakly and do
    // nothing once it is gone.
    NSWeakReference<AppearancePreferencesTabView> weakSelf(this);
    themeSettingsPopup().onSelected.setCallback([weakSelf](const AppearanceType& type) {
        if (auto* page = weakSelf.get())
            page->settings()->setString(std::string(rawValue(type)), page->settings()->appearanceTypeSetting().key(), false);
    });
    lightThemesPopup().onSelected.setCallback([weakSelf](const qo::ColorThemeID& id) {
        if (auto* page = weakSelf.get())
            page->settings()->setString(std::string(id.rawValue()), page->settings()->lightThemeSetting().key(), false);
    });
    darkThemesPopup().onSelected.setCallback([weakSelf](const qo::ColorThemeID& id) {
        if (auto* page = weakSelf.get())
            page->settings()->setString(std::string(id.rawValue()), page->settings()->darkThemeSetting().key(), false);
    });
    const auto& settings = this->settings();
    // A change of any of the three keys selects all three pop-ups again, which is harmless for
    // those already showing their stored value.
    for (const qo::SettingsKey* key : {&settings->appearanceTypeSetting().key(), &settings->lightThemeSetting().key(),
                                   &settings->darkThemeSetting().key()})
        settings->observe(*key, true, [weakSelf] {
            if (auto* page = weakSelf.get()) page->selectStoredValues();
        });
    // A font size changed elsewhere rewrites the text, the selected entry and the colour together.
    settings->observe(settings->fontSizeSetting().key(), false, [weakSelf] {
        if (auto* page = weakSelf.get()) page->setupDefaults();
    });
}

// A setting with no usable value falls back to the system choice, so each pop-up is always given a
// value to select.
void AppearancePreferencesTabView::selectStoredValues()
{
    const auto& settings = this->settings();
    themeSettingsPopup().setSelectedValue(settings->appearanceType().value_or(AppearanceType::system));
    lightThemesPopup().setSelectedValue(settings->lightTheme().value_or(qo::ColorThemeID::system));
    darkThemesPopup().setSelectedValue(settings->darkTheme().value_or(qo::ColorThemeID::system));
}

// The limits are inclusive, and a size between them need not be in the list: with sizes 10, 12 and
// 14, 13 is valid while 9 and 15 are not. The list must be checked for being empty first, because
// minmax_element would then return end iterators that may not be read.
bool AppearancePreferencesTabView::isValid(std::optional<int> size) const
{
    if (!size || fontSizes_.empty()) return false;
    auto [smallest, largest] = std::minmax_element(fontSizes_.begin(), fontSizes_.end());
    return *size >= *smallest && *size <= *largest;
}

// The object is turned into text and parsed like typed input, so a picked number and a typed one
// meet the same rules.
bool AppearancePreferencesTabView::controlIsValidObject(NSControl&, const Any& object)
{
    std::optional<int> size = parsedFontSize(NSCell::stringForObjectValue(object));
    bool valid = isValid(size);
    appLog()->verbose("Validated font size \"" + qo::describingDouble(loggedValue(size)) +
                      "\": isValid=" + (valid ? "true" : "false"));
    return valid;
}

// Colours the text at every keystroke but stores nothing, since a half-typed size may be wrong: on
// the way to 12, with 10 as the smallest size, "1" shows red for a moment.
void AppearancePreferencesTabView::controlTextDidChange(const NSNotification&)
{
    std::optional<int> size = parsedFontSize(fontSizeStepper().stringValue());
    appLog()->verbose("Font size did changed: " + qo::describingDouble(loggedValue(size)));
    colorFontSize(size);
}

// Reads the selected entry and not the box's text, which AppKit has not yet updated when this
// notification arrives. A picked size is stored at once, without waiting for editing to end.
void AppearancePreferencesTabView::comboBoxSelectionDidChange(const NSNotification&)
{
    std::optional<int> size = parsedFontSize(NSCell::stringForObjectValue(fontSizeStepper().objectValueOfSelectedItem()));
    appLog()->verbose("Font size did selected: " + qo::describingDouble(loggedValue(size)));
    colorFontSize(size);
    if (size) storeFontSize(*size);
}

// A missing size counts as invalid, so unparsable text turns red just like a size out of range.
void AppearancePreferencesTabView::colorFontSize(std::optional<int> size)
{
    fontSizeStepper().setTextColor(isValid(size) ? NSColor::textColor() : NSColor::systemRedColor());
}

void AppearancePreferencesTabView::storeFontSize(int size)
{
    settings()->setCGFloat(CGFloat(size), settings()->fontSizeSetting().key(), false);
}

}  // namespace ondrix
