/*
 * Composes defaults keys from process-wide state: a replaceable shared AppId and an override
 * prefix that applies to all instances. Changing the prefix changes later keys, so values stored
 * under earlier ones are no longer found.
 */
#include "vynTypes/AppId.h"

#include "Foundation/Bundle.h"

namespace qo {

namespace {

std::optional<std::string> gOverridePrefix;

std::shared_ptr<AppId>& sharedInstance()
{
    static std::shared_ptr<AppId> instance = std::make_shared<AppId>();
    return instance;
}

} // namespace

AppId::AppId(std::optional<std::string> defaultId)
{
    std::string identifier = defaultId ? *defaultId : Bundle::mainBundle()->bundleIdentifier().value_or("com.qo");
    for (char& c : identifier) {
        if (c == '.')
            c = '-';
    }
    defaultId_ = std::move(identifier);
}

std::string AppId::key(const std::optional<std::string>& group, std::string_view name) const
{
    // Prefix "com-qo", group "ui" and name "width" give "com-qo-ui@width". An override prefix is
    // used as given, with its dots kept.
    std::string key = overridePrefix().value_or(defaultId_);
    if (group) {
        key += separator();
        key += *group;
    }
    key += keySeparator();
    key += name;
    return key;
}

std::string AppId::keyFor(std::string_view typeName, const std::optional<std::string>& group) const
{
    auto dot = typeName.rfind('.');
    // Goes through the virtual key(), so a subclass that overrides key() also changes these keys.
    return key(group, dot == std::string_view::npos ? typeName : typeName.substr(dot + 1));
}

std::shared_ptr<AppId> AppId::shared() { return sharedInstance(); }
void AppId::setShared(std::shared_ptr<AppId> appId) { sharedInstance() = std::move(appId); }
const std::optional<std::string>& AppId::overridePrefix() { return gOverridePrefix; }
void AppId::setOverridePrefix(std::optional<std::string> prefix) { gOverridePrefix = std::move(prefix); }

} // namespace qo
