#pragma once
// The exit status of a process: a code, success (0) or failure (1).

#include <cstdint>

namespace qo {

class ExitCode {
public:
    enum class Kind { status, success, failure };

    static ExitCode status(std::int32_t code) { return ExitCode(Kind::status, code); }
    static ExitCode success() { return ExitCode(Kind::success, 0); }
    static ExitCode failure() { return ExitCode(Kind::failure, 1); }
    // 0 gives success, 1 failure, any other code status.
    explicit ExitCode(std::int32_t code)
        : ExitCode(code == 0 ? Kind::success : code == 1 ? Kind::failure : Kind::status, code) {}

    Kind kind() const { return kind_; }
    std::int32_t value() const { return value_; }

    // By value, so status(0) equals success.
    friend bool operator==(const ExitCode& a, const ExitCode& b) { return a.value_ == b.value_; }

    // End the process with the value; they do not return.
    [[noreturn]] void exit() const;
    [[noreturn]] static void exit(bool success);

private:
    ExitCode(Kind kind, std::int32_t value) : kind_(kind), value_(value) {}

    Kind kind_;
    std::int32_t value_;
};

}  // namespace qo
