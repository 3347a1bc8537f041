#include "vynFoundationObservables/BlockDisposable.h"

namespace qo {

BlockDisposable::BlockDisposable(std::function<void()> handler) : handler_(std::move(handler))
{
    isDisposed_ = !handler_;
}

BlockDisposable::~BlockDisposable() { dispose(); }

bool BlockDisposable::isDisposed() const { return isDisposed_; }

void BlockDisposable::dispose()
{
    std::lock_guard lock(lock_);
    // Marked before the closure runs, so that a nested call finds nothing to do.
    if (isDisposing_)
        return;
    isDisposing_ = true;
    if (handler_)
        handler_();
    handler_ = nullptr;
    isDisposed_ = true;
}

} // namespace qo
