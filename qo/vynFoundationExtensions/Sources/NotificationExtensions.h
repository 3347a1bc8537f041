#pragma once
// Conveniences on notifications.

#include "Foundation/NSNotification.h"
#include "Foundation/NSNotificationCenter.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qo {

inline void post(const NSNotification& notification, NSNotificationCenter& center) {
    center.postNotification(notification);
}

// The user information, or an empty one.
inline NSNotification::UserInfo payload(const NSNotification& notification) {
    return notification.userInfo().value_or(NSNotification::UserInfo());
}

// The value for the key when it is an Int (std::int64_t); nothing for a missing key or another type.
std::optional<std::int64_t> integerForKey(const NSNotification& notification, const std::string& key);

}  // namespace qo
