/*
 * Binds author and company to the "generation" group, taking the default texts when the object is
 * constructed.
 */
#include "OndrixApp/Settings/Persisted/GenerationSettings.h"

#include "OndrixApp/L10n.h"

namespace ondrix {

GenerationSettings::GenerationSettings()
    : author_("author", "generation", L10n::Preference::Misc::Author::title()),
      company_("company", "generation", L10n::Preference::Misc::Company::title())
{
}

}  // namespace ondrix
