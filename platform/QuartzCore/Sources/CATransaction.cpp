/*
 * Keeps a stack of open transactions and a list of observers waiting for a repaint. displayNeeded
 * queues an observer while the stack is not empty, and flush empties that list when the outermost
 * commit, or a caller, asks for it. Settings are read from and written to the innermost
 * transaction.
 */
#include "QuartzCore/CATransaction.h"

#include <algorithm>
#include <vector>

namespace {

struct Transaction {
    bool disableActions = false;
    CFTimeInterval animationDuration = 0.25;
    std::function<void()> completion;
};

// The back of `open` is the innermost transaction. Observers are held weakly, so one that dies
// while waiting is skipped.
struct State {
    std::vector<Transaction> open;
    std::vector<std::weak_ptr<std::function<void()>>> waiting;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

void CATransaction::begin() { state().open.emplace_back(); }

void CATransaction::commit()
{
    auto& s = state();
    if (s.open.empty()) return;
    // Popped before callbacks run, so the outermost commit's observers and completion find no
    // transaction open.
    Transaction ended = std::move(s.open.back());
    s.open.pop_back();
    if (!s.open.empty()) {
        // An inner completion runs with the outer one.
        if (ended.completion) {
            auto outer = std::move(s.open.back().completion);
            s.open.back().completion = [outer, inner = std::move(ended.completion)] {
                inner();
                if (outer) outer();
            };
        }
        return;
    }
    flush();
    if (ended.completion) ended.completion();
}

void CATransaction::flush()
{
    // The list is taken out first, so an observer may queue again without changing the vector
    // being walked.
    auto waiting = std::move(state().waiting);
    state().waiting.clear();
    for (const auto& weak : waiting) {
        if (auto observer = weak.lock()) (*observer)();
    }
}

bool CATransaction::isOpen() { return !state().open.empty(); }

bool CATransaction::disableActions() { return !state().open.empty() && state().open.back().disableActions; }

void CATransaction::setDisableActions(bool disable)
{
    if (!state().open.empty()) state().open.back().disableActions = disable;
}

CFTimeInterval CATransaction::animationDuration()
{
    return state().open.empty() ? 0.25 : state().open.back().animationDuration;
}

void CATransaction::setAnimationDuration(CFTimeInterval duration)
{
    if (!state().open.empty()) state().open.back().animationDuration = duration;
}

void CATransaction::setCompletionBlock(std::function<void()> block)
{
    if (state().open.empty()) {
        if (block) block();
        return;
    }
    state().open.back().completion = std::move(block);
}

void CATransaction::displayNeeded(const std::shared_ptr<std::function<void()>>& observer)
{
    if (!observer) return;
    auto& s = state();
    if (s.open.empty()) {
        (*observer)();
        return;
    }
    // Compared by pointer: three requests from one observer inside a transaction lead to one call.
    bool known = std::any_of(s.waiting.begin(), s.waiting.end(), [&](const auto& weak) { return weak.lock() == observer; });
    if (!known) s.waiting.push_back(observer);
}
