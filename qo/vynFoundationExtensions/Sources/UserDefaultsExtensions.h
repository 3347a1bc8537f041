#pragma once
// Optional values in the user defaults: setting nothing removes the key, and reading a key that holds no
// object gives nothing rather than the platform's zero value.

#include "Foundation/Date.h"
#include "Foundation/NSUserDefaults.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qo {

bool set(NSUserDefaults& defaults, const std::optional<Date>& value, const std::string& key);
bool set(NSUserDefaults& defaults, const std::optional<std::string>& value, const std::string& key);
bool set(NSUserDefaults& defaults, std::optional<bool> value, const std::string& key);
bool set(NSUserDefaults& defaults, std::optional<std::int64_t> value, const std::string& key);

// The platform's Boolean reading of the stored object.
std::optional<bool> optionalBool(const NSUserDefaults& defaults, const std::string& key);
// The platform's integer reading of the stored object.
std::optional<std::int64_t> optionalInteger(const NSUserDefaults& defaults, const std::string& key);
// The stored object when it is a date.
std::optional<Date> date(const NSUserDefaults& defaults, const std::string& key);
// The platform's string reading, which also gives numbers as text.
std::optional<std::string> optionalString(const NSUserDefaults& defaults, const std::string& key);

}  // namespace qo
