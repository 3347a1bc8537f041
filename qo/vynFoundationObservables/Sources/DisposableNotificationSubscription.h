#pragma once

#include "vynFoundationObservables/Disposable.h"

#include "Foundation/NSNotificationCenter.h"

namespace qo {

// Ends an observation registered on a notification centre: on dispose() and
// when released. Keeps the centre alive until then.
class DisposableNotificationSubscription final : public Disposable {
public:
    DisposableNotificationSubscription(std::shared_ptr<NSNotificationCenter> notificationCenter,
                                       NSNotificationCenter::Token token);
    ~DisposableNotificationSubscription() override;

    bool isDisposed() const override { return !token_; }
    void dispose() override;

private:
    std::shared_ptr<NSNotificationCenter> notificationCenter_;
    NSNotificationCenter::Token token_;
};

} // namespace qo
