#pragma once

#include <memory>
#include <vector>

namespace qo {

// Whatever ends a subscription or an observation.
class Disposable {
public:
    virtual ~Disposable() = default;
    virtual bool isDisposed() const = 0;
    virtual void dispose() = 0;
};

// A disposable observation that can be muted: while suspended, changes are
// dropped, not queued.
class Observable : public Disposable {
public:
    virtual bool isSuspended() const = 0;
    virtual void setSuspended(bool isSuspended) = 0;
};

// Suspend or resume every observer of the list, in list order.
void suspend(const std::vector<std::shared_ptr<Observable>>& observers);
void resume(const std::vector<std::shared_ptr<Observable>>& observers);

} // namespace qo
