#include "vynFoundationExtensions/ProcessEnvironment.h"

#include "Foundation/NSPathUtilities.h"

namespace qo {

std::string rawValue(UProcessInfoVariable variable) {
    switch (variable) {
    case UProcessInfoVariable::PWD: return "PWD";
    case UProcessInfoVariable::HOME: return "HOME";
    case UProcessInfoVariable::TMPDIR: return "TMPDIR";
    }
    return {};
}

std::optional<UProcessInfoVariable> uProcessInfoVariableFromRawValue(std::string_view text) {
    for (auto variable : {UProcessInfoVariable::PWD, UProcessInfoVariable::HOME, UProcessInfoVariable::TMPDIR})
        if (rawValue(variable) == text) return variable;
    return std::nullopt;
}

UProcessInfoError::UProcessInfoError(std::string name, std::string file)
    : std::runtime_error("unableToFindEnvironmentVariable(\"" + name + "\", \"" + file + "\")"),
      name_(std::move(name)), file_(std::move(file)) {}

UProcessInfoError UProcessInfoError::unableToFindEnvironmentVariable(std::string name, std::source_location where) {
    return UProcessInfoError(std::move(name), where.file_name());
}

ProcessInfo::CEnv cEnv(const std::shared_ptr<ProcessInfo>& info) { return ProcessInfo::CEnv(info); }

std::string executablePath() {
    const auto& arguments = ProcessInfo::processInfo()->arguments();
    return arguments.empty() ? std::string() : arguments.front();
}

std::string executableName() { return NSStringPath::lastPathComponent(executablePath()); }

std::string executableDirectory() { return NSStringPath::stringByDeletingLastPathComponent(executablePath()); }

} // namespace qo

std::optional<std::string> ProcessInfo::CEnv::value(std::string_view name) const {
    auto environment = info_->environment();
    auto it = environment.find(std::string(name));
    if (it == environment.end()) return std::nullopt;
    return it->second;
}

std::string ProcessInfo::CEnv::requiredValue(std::string_view name) const {
    auto found = value(name);
    if (!found) throw qo::UProcessInfoError::unableToFindEnvironmentVariable(std::string(name));
    return *found;
}

std::optional<std::string> ProcessInfo::CEnv::value(qo::UProcessInfoVariable variable) const {
    return value(qo::rawValue(variable));
}

std::string ProcessInfo::CEnv::requiredValue(qo::UProcessInfoVariable variable) const {
    return requiredValue(qo::rawValue(variable));
}

std::string ProcessInfo::CEnv::environmentDescription() const {
    std::string description;
    for (const auto& [name, value] : info_->environment()) {
        if (!description.empty()) description += '\n';
        description += "- " + name + ": " + value;
    }
    return description;
}
