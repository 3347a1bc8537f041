/*
 * Keeps one constant table that ties each page identifier to its title, its image and the function
 * that makes its view. The tab controller walks the rows through preferencesPages() to build its
 * tabs, and the window controller looks up one row by identifier for its title. Row order
 * therefore decides both the tab order and the indexes returned here.
 */
#include "OndrixAppUI/Preferences/PreferencesPages.h"

#include "OndrixAppUI/Preferences/Pages/AppearancePreferencesTabView.h"
#include "OndrixAppUI/Preferences/Pages/DefaultsPreferencesTabView.h"
#include "OndrixAppUI/Preferences/Pages/FeedbackPreferencesTabView.h"

#include "OndrixApp/L10n.h"
#include "OndrixApp/Settings/Persisted/GenerationSettings.h"

#include "vynRuntime/Assertion.h"
#include "vynUI/Images/PlatformImages.h"
#include "vynUIExtensions/AppKit/Controls/NSClickGestureRecognizer+Buttons.h"
#include "vynUIExtensions/AppKit/Images/PlatformImageViews.h"

#include <array>

namespace ondrix {

namespace {

// The rows hold functions, not values, so no title, image or view is made until a caller asks. The
// array size must match the rows: a larger one would add a row with null functions.
const std::array<PreferencesPage, 3> pages = {{
    {PreferencesPageID::defaults, &L10n::Preferences::Page::Defaults::title,
     [] { return qo::image(qo::SystemImage::preferencesGeneral); },
     []() -> std::unique_ptr<PreferencesTabView> {
         // Every call makes a new view with its own model and settings object.
         return qo::make<DefaultsPreferencesTabView>(
             std::make_shared<DefaultsPreferencesTabViewModel>(std::make_shared<GenerationSettings>()));
     }},
    {PreferencesPageID::appearance, &L10n::Preferences::Page::Appearance::title,
     [] { return qo::image(qo::SystemImage::colorPanel); },
     []() -> std::unique_ptr<PreferencesTabView> {
         return qo::make<AppearancePreferencesTabView>(qo::standardFontSizes());
     }},
    {PreferencesPageID::feedback, &L10n::Preferences::Page::Privacy::title,
     [] { return qo::image(qo::CarbonIcon::locked); },
     []() -> std::unique_ptr<PreferencesTabView> { return qo::make<FeedbackPreferencesTabView>(); }},
}};

}  // namespace

std::span<const PreferencesPage> preferencesPages() { return pages; }

// Searches the rows in order, so appearance, the second row, gives 1.
long preferencesPageIndex(PreferencesPageID id)
{
    for (std::size_t index = 0; index < pages.size(); ++index)
        if (pages[index].id == id) return long(index);
    // An identifier without a row is reported first; if that call returns, the first page stands
    // in, which keeps the index in range for preferencesPage.
    return qo::Assertion::unknown(id), 0;
}

const PreferencesPage& preferencesPage(PreferencesPageID id) { return pages[std::size_t(preferencesPageIndex(id))]; }

}  // namespace ondrix
