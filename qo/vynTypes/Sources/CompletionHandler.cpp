/*
 * Runs the installed callback, at once or from a queue.
 */
#include "vynTypes/CompletionHandler.h"

namespace qo {

void CompletionHandler::fire() const
{
    if (auto callback = state_->current())
        callback();
}

void CompletionHandler::fire(const DispatchQueue& queue) const
{
    // The task captures the state and not this, so the handler object may be gone by then; a
    // reset() before it runs cancels the effect.
    queue.async([state = state_] {
        if (auto callback = state->current())
            callback();
    });
}

void CompletionHandler::fire(const DispatchQueue& queue, double delay) const
{
    queue.asyncAfter(DispatchTime::now() + delay, [state = state_] {
        if (auto callback = state->current())
            callback();
    });
}

} // namespace qo
