#include "Foundation/Bundle.h"

#include "Foundation/FileManager.h"
#include "Foundation/NSPathUtilities.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <mutex>

namespace {

std::mutex mainMutex;
std::shared_ptr<Bundle> mainInstance;

std::string executableFolder() {
    std::string buffer(4096, '\0');
    auto length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return ".";
    buffer.resize(static_cast<std::size_t>(length));
    return NSStringPath::stringByDeletingLastPathComponent(buffer);
}

Any bridged(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::boolean: return Any::boolean(value.get<bool>());
    case nlohmann::json::value_t::number_integer: return Any::integer(value.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
        if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
            return Any::integer(static_cast<std::int64_t>(value.get<std::uint64_t>()));
        return Any::real(value.get<double>());
    case nlohmann::json::value_t::number_float: return Any::real(value.get<double>());
    case nlohmann::json::value_t::string: return Any::string(value.get<std::string>());
    case nlohmann::json::value_t::array: {
        AnyArray array;
        for (const auto& element : value) array.push_back(bridged(element));
        return Any::array(std::move(array));
    }
    case nlohmann::json::value_t::object: {
        AnyDictionary dictionary;
        for (const auto& [key, element] : value.items()) dictionary.updateValue(bridged(element), Any::string(key));
        return Any::dictionary(std::move(dictionary));
    }
    default: return Any();
    }
}

} // namespace

Bundle::Bundle(std::string path) : path_(std::move(path)) {
    auto bytes = FileManager::defaultManager()->contentsAtPath(NSStringPath::stringByAppendingPathComponent(path_, "Info.json"));
    if (!bytes) return;
    // An unreadable information file counts as an empty one.
    auto parsed = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!parsed.is_object()) return;
    Any info = bridged(parsed);
    if (const AnyDictionary* dictionary = info.dictionaryValue()) info_ = *dictionary;
}

std::shared_ptr<Bundle> Bundle::mainBundle() {
    std::lock_guard lock(mainMutex);
    if (!mainInstance) mainInstance = std::make_shared<Bundle>(executableFolder());
    return mainInstance;
}

void Bundle::setMainBundle(std::shared_ptr<Bundle> bundle) {
    std::lock_guard lock(mainMutex);
    mainInstance = std::move(bundle);
}

std::shared_ptr<Bundle> Bundle::bundleWithPath(const std::string& path) {
    bool isDirectory = false;
    if (!FileManager::defaultManager()->fileExistsAtPath(path, isDirectory) || !isDirectory) return nullptr;
    return std::make_shared<Bundle>(path);
}

std::string Bundle::resourcePath() const { return NSStringPath::stringByAppendingPathComponent(path_, "Resources"); }

std::optional<std::string> Bundle::bundleIdentifier() const {
    auto value = objectForInfoDictionaryKey("CFBundleIdentifier");
    if (!value) return std::nullopt;
    return value->as<std::string>();
}

std::optional<Any> Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    const Any* value = info_.find(Any(key));
    if (!value) return std::nullopt;
    return *value;
}

std::optional<URL> Bundle::URLForResource(const std::string& name, const std::string& extension,
                                          const std::string& subdirectory) const {
    if (name.empty()) return std::nullopt;
    auto folder = NSStringPath::stringByAppendingPathComponent(resourcePath(), subdirectory);
    auto file = extension.empty() ? name : name + "." + extension;
    auto path = NSStringPath::stringByAppendingPathComponent(folder, file);
    bool isDirectory = false;
    if (!FileManager::defaultManager()->fileExistsAtPath(path, isDirectory)) return std::nullopt;
    return URL::fileURLWithPath(path, isDirectory);
}
