/*
 * Looks up environment variables through a ProcessInfo object and derives the executable's name
 * and directory from the first launch argument. Lookups by enumerator go through rawValue to the
 * lookups by name. The required forms differ from the optional ones only in turning an absent
 * variable into a UProcessInfoError.
 */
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
    // A new enumerator has to be added to this list as well as to the switch in rawValue; a
    // compiler does not notice when it is absent here.
    for (auto variable : {UProcessInfoVariable::PWD, UProcessInfoVariable::HOME, UProcessInfoVariable::TMPDIR})
        if (rawValue(variable) == text) return variable;
    return std::nullopt;
}

// The base class is initialized first, so the message is built from both texts before they are
// moved into the members.
UProcessInfoError::UProcessInfoError(std::string name, std::string file)
    : std::runtime_error("unableToFindEnvironmentVariable(\"" + name + "\", \"" + file + "\")"),
      name_(std::move(name)), file_(std::move(file)) {}

UProcessInfoError UProcessInfoError::unableToFindEnvironmentVariable(std::string name, std::source_location where) {
    return UProcessInfoError(std::move(name), where.file_name());
}

ProcessInfoCEnv cEnv(const std::shared_ptr<ProcessInfo>& info) { return ProcessInfoCEnv(info); }

std::string executablePath() {
    // With no launch arguments the path is empty, and the name and directory are then derived from
    // an empty text.
    const auto& arguments = ProcessInfo::processInfo()->arguments();
    return arguments.empty() ? std::string() : arguments.front();
}

std::string executableName() { return NSStringPath::lastPathComponent(executablePath()); }

std::string executableDirectory() { return NSStringPath::stringByDeletingLastPathComponent(executablePath()); }

} // namespace qo

std::optional<std::string> qo::ProcessInfoCEnv::value(std::string_view name) const {
    auto environment = ø->environment();
    auto it = environment.find(std::string(name));
    if (it == environment.end()) return std::nullopt;
    return it->second;
}

std::string qo::ProcessInfoCEnv::requiredValue(std::string_view name) const {
    auto found = value(name);
    // The source location defaults at this call, so file() on the error names this source file.
    if (!found) throw qo::UProcessInfoError::unableToFindEnvironmentVariable(std::string(name));
    return *found;
}

std::optional<std::string> qo::ProcessInfoCEnv::value(qo::UProcessInfoVariable variable) const {
    return value(qo::rawValue(variable));
}

std::string qo::ProcessInfoCEnv::requiredValue(qo::UProcessInfoVariable variable) const {
    return requiredValue(qo::rawValue(variable));
}

std::string qo::ProcessInfoCEnv::environmentDescription() const {
    std::string description;
    for (const auto& [name, value] : ø->environment()) {
        if (!description.empty()) description += '\n';
        description += "- " + name + ": " + value;
    }
    return description;
}
