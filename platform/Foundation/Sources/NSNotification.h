#pragma once

#include "Foundation/Any.h"

#include <map>
#include <optional>
#include <string>

using NSNotificationName = std::string;

// A notification: a name, the identity of its sender (never dereferenced; null
// for none) and optional user information.
class NSNotification {
public:
    using UserInfo = std::map<std::string, Any>;

    explicit NSNotification(NSNotificationName name, const void* object = nullptr,
                            std::optional<UserInfo> userInfo = std::nullopt)
        : name_(std::move(name)), object_(object), userInfo_(std::move(userInfo))
    {
    }

    const NSNotificationName& name() const { return name_; }
    const void* object() const { return object_; }
    const std::optional<UserInfo>& userInfo() const { return userInfo_; }

private:
    NSNotificationName name_;
    const void* object_;
    std::optional<UserInfo> userInfo_;
};
