#include "OndrixApp/Settings/Persisted/GenerationSettings.h"

namespace ondrix {

namespace {

// The texts behind "preference.misc.author.title" and "preference.misc.company.title".
const std::string& defaultAuthor()
{
    static const std::string text = "Author";
    return text;
}

const std::string& defaultCompany()
{
    static const std::string text = "Company";
    return text;
}

}  // namespace

GenerationSettings::GenerationSettings()
    : author_("author", "generation", defaultAuthor()), company_("company", "generation", defaultCompany())
{
}

}  // namespace ondrix
