#pragma once
// The process's environment, read afresh at every call, and the executable's launch path.

#include "Foundation/ProcessInfo.h"

#include "vynTypes/CRefHolder.h"

#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qo {

// Well-known variables.
enum class UProcessInfoVariable { PWD, HOME, TMPDIR };

std::string rawValue(UProcessInfoVariable variable);
std::optional<UProcessInfoVariable> uProcessInfoVariableFromRawValue(std::string_view text);

class UProcessInfoError : public std::runtime_error {
public:
    enum class Kind { unableToFindEnvironmentVariable };

    static UProcessInfoError unableToFindEnvironmentVariable(std::string name,
                                                             std::source_location where = std::source_location::current());

    Kind kind() const { return Kind::unableToFindEnvironmentVariable; }
    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }

private:
    UProcessInfoError(std::string name, std::string file);

    std::string name_;
    std::string file_;
};

// The environment of a process-information object (the environment reader of ProcessInfo): a box around the
// object, which it reads afresh at every call.
class ProcessInfoCEnv : public CRefHolder<std::shared_ptr<ProcessInfo>> {
public:
    using CRefHolder::CRefHolder;

    std::optional<std::string> value(std::string_view name) const;
    // A variable set to the empty text counts as set.
    std::string requiredValue(std::string_view name) const;
    std::optional<std::string> value(UProcessInfoVariable variable) const;
    std::string requiredValue(UProcessInfoVariable variable) const;
    // One "- name: value" line per variable, joined by line breaks.
    std::string environmentDescription() const;
};

ProcessInfoCEnv cEnv(const std::shared_ptr<ProcessInfo>& info = ProcessInfo::processInfo());

// The first launch argument: the path the executable was started by.
std::string executablePath();
std::string executableName();
std::string executableDirectory();

} // namespace qo
