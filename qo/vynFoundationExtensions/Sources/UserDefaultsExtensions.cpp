#include "vynFoundationExtensions/UserDefaultsExtensions.h"

namespace qo {

namespace {

bool holdsObject(const NSUserDefaults& defaults, const std::string& key) { return !defaults.objectForKey(key).isNull(); }

}  // namespace

bool set(NSUserDefaults& defaults, const std::optional<Date>& value, const std::string& key) {
    if (!value) return defaults.removeObjectForKey(key);
    return defaults.setObject(Any::date(*value), key);
}

bool set(NSUserDefaults& defaults, const std::optional<std::string>& value, const std::string& key) {
    if (!value) return defaults.removeObjectForKey(key);
    return defaults.setObject(Any::string(*value), key);
}

bool set(NSUserDefaults& defaults, std::optional<bool> value, const std::string& key) {
    if (!value) return defaults.removeObjectForKey(key);
    return defaults.setBool(*value, key);
}

bool set(NSUserDefaults& defaults, std::optional<std::int64_t> value, const std::string& key) {
    if (!value) return defaults.removeObjectForKey(key);
    return defaults.setInteger(*value, key);
}

std::optional<bool> optionalBool(const NSUserDefaults& defaults, const std::string& key) {
    if (!holdsObject(defaults, key)) return std::nullopt;
    return defaults.boolForKey(key);
}

std::optional<std::int64_t> optionalInteger(const NSUserDefaults& defaults, const std::string& key) {
    if (!holdsObject(defaults, key)) return std::nullopt;
    return defaults.integerForKey(key);
}

std::optional<Date> date(const NSUserDefaults& defaults, const std::string& key) {
    return defaults.objectForKey(key).dateValue();
}

std::optional<std::string> optionalString(const NSUserDefaults& defaults, const std::string& key) {
    if (!holdsObject(defaults, key)) return std::nullopt;
    return defaults.stringForKey(key);
}

}  // namespace qo
