#pragma once

#include "vynFoundationObservables/Disposable.h"

#include <atomic>
#include <functional>
#include <mutex>

namespace qo {

// A disposable that runs its closure once: on the first dispose(), or when it
// is released undisposed. Concurrent disposals wait for the first to finish;
// a dispose() from inside the closure does nothing.
class BlockDisposable final : public Disposable {
public:
    explicit BlockDisposable(std::function<void()> handler);
    ~BlockDisposable() override;

    bool isDisposed() const override;
    void dispose() override;

private:
    std::recursive_mutex lock_;
    std::function<void()> handler_;
    bool isDisposing_ = false;
    std::atomic<bool> isDisposed_ = false;
};

} // namespace qo
