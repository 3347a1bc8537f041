#include "AppKit/ProcessTransform.h"

#include <mutex>

namespace {

struct State {
    std::mutex mutex;
    OSStatus status = 0;
    std::optional<ProcessTransformStandIn::Call> lastCall;
};

State& state()
{
    static State shared;
    return shared;
}

}  // namespace

OSStatus TransformProcessType(const ProcessSerialNumber* process, std::uint32_t transformState)
{
    // paramErr, as for a missing process.
    if (!process) return -50;
    // A null process has returned already and leaves the last call as it was.
    auto& shared = state();
    std::lock_guard lock(shared.mutex);
    shared.lastCall = ProcessTransformStandIn::Call{*process, transformState};
    return shared.status;
}

namespace ProcessTransformStandIn {

void setStatus(OSStatus status)
{
    std::lock_guard lock(state().mutex);
    state().status = status;
}

std::optional<Call> lastCall()
{
    std::lock_guard lock(state().mutex);
    return state().lastCall;
}

void reset()
{
    std::lock_guard lock(state().mutex);
    state().status = 0;
    state().lastCall.reset();
}

}  // namespace ProcessTransformStandIn
