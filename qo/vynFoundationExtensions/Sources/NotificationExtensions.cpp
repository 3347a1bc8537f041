/*
 * Reads an integer from a notification's user information; the stored kind must be integer, so a
 * value of another kind gives nothing rather than being converted.
 */
#include "vynFoundationExtensions/NotificationExtensions.h"

namespace qo {

std::optional<std::int64_t> integerForKey(const NSNotification& notification, const std::string& key) {
    if (!notification.userInfo()) return std::nullopt;
    auto found = notification.userInfo()->find(key);
    if (found == notification.userInfo()->end()) return std::nullopt;
    if (found->second.kind() != Any::Kind::integer) return std::nullopt;
    return found->second.intValue();
}

}  // namespace qo
