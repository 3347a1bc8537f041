#pragma once

#include <optional>
#include <string>

namespace qo {

// A setting's name and optional group; the store key is built by the shared AppId.
class SettingsKey {
public:
    SettingsKey(std::string key) : key_(std::move(key)) {}
    SettingsKey(const char* key) : key_(key) {}
    SettingsKey(std::string key, std::optional<std::string> group) : key_(std::move(key)), group_(std::move(group)) {}
    virtual ~SettingsKey() = default;

    const std::string& key() const { return key_; }
    const std::optional<std::string>& group() const { return group_; }
    virtual std::string storageKey() const;

private:
    std::string key_;
    std::optional<std::string> group_;
};

} // namespace qo
