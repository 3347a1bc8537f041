#pragma once
// The builder of every user-defaults key: prefix, optional "-" group, "@", name.

#include "vynTypes/TypeName.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qo {

class AppId {
public:
    // The given identifier, else the main bundle's, else "com.qo"; every "." becomes "-".
    explicit AppId(std::optional<std::string> defaultId = std::nullopt);
    virtual ~AppId() = default;

    const std::string& defaultId() const { return defaultId_; }
    std::string_view separator() const { return "-"; }
    std::string_view keySeparator() const { return "@"; }

    // The prefix is overridePrefix when set, else defaultId, read at every call.
    virtual std::string key(const std::optional<std::string>& group, std::string_view name) const;
    // The key named after the last "."-separated piece of the type's name.
    virtual std::string keyFor(std::string_view typeName, const std::optional<std::string>& group) const;
    template <class T>
    std::string keyFor(const std::optional<std::string>& group = std::nullopt) const
    {
        return keyFor(typeName<T>(), group);
    }

    // Made on first use with no identifier; replaceable.
    static std::shared_ptr<AppId> shared();
    static void setShared(std::shared_ptr<AppId> appId);
    static const std::optional<std::string>& overridePrefix();
    static void setOverridePrefix(std::optional<std::string> prefix);

private:
    std::string defaultId_;
};

} // namespace qo
