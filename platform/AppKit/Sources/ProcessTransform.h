#pragma once
// Changing the kind of the current process (foreground application, user-interface element). No system here
// keeps process kinds: the call is remembered and answers the status a test set, 0 unless set.

#include <cstdint>
#include <optional>

using OSStatus = std::int32_t;

struct ProcessSerialNumber {
    std::uint32_t highLongOfPSN = 0;
    std::uint32_t lowLongOfPSN = 0;
};

inline constexpr std::uint32_t kCurrentProcess = 2;

enum ProcessApplicationTransformState : std::uint32_t {
    kProcessTransformToForegroundApplication = 1,
    kProcessTransformToBackgroundApplication = 2,
    kProcessTransformToUIElementApplication = 4,
};

OSStatus TransformProcessType(const ProcessSerialNumber* process, std::uint32_t transformState);

namespace ProcessTransformStandIn {

struct Call {
    ProcessSerialNumber process;
    std::uint32_t transformState = 0;
};

// What every later call answers.
void setStatus(OSStatus status);
// The latest call, none before the first.
std::optional<Call> lastCall();
void reset();

}  // namespace ProcessTransformStandIn
