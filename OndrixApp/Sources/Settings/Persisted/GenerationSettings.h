#pragma once
// The author and company written into the header comment of every generated file; their defaults are the
// texts of "preference.misc.author.title" and "preference.misc.company.title".
#include "vynSettings/Settings.h"
#include "vynSettings/SettingsProperty.h"

#include <string>

namespace ondrix {

class GenerationSettings : public qo::Settings {
public:
    GenerationSettings();

    virtual std::string author() const { return author_.wrappedValue(); }
    virtual void setAuthor(std::string value) { author_.setWrappedValue(std::move(value)); }
    virtual const qo::SettingsProperty<std::string>& authorSetting() const { return author_; }

    virtual std::string company() const { return company_.wrappedValue(); }
    virtual void setCompany(std::string value) { company_.setWrappedValue(std::move(value)); }
    virtual const qo::SettingsProperty<std::string>& companySetting() const { return company_; }

private:
    qo::SettingsProperty<std::string> author_;
    qo::SettingsProperty<std::string> company_;
};

}  // namespace ondrix
