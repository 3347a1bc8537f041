#pragma once

#include "vynFoundationObservables/Disposable.h"

#include <memory>
#include <vector>

namespace qo {

// Collects subscriptions and ends them together: on dispose() and when the
// bag goes away. The bag stays usable after dispose().
class DisposeBag {
public:
    DisposeBag() = default;
    ~DisposeBag();
    DisposeBag(const DisposeBag&) = delete;
    DisposeBag& operator=(const DisposeBag&) = delete;

    // An absent (null) disposable leaves the bag unchanged.
    void insert(std::shared_ptr<Disposable> disposable);
    DisposeBag& operator+=(std::shared_ptr<Disposable> disposable);

    // Disposes the items in insertion order, then empties the bag; items that
    // they insert meanwhile are removed without being disposed.
    void dispose();
    bool isEmpty() const { return items_.empty(); }

private:
    std::vector<std::shared_ptr<Disposable>> items_;
};

} // namespace qo
