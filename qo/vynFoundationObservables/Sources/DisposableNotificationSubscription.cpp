/*
 * Ties a notification centre registration to an object's lifetime, with the token marking it as
 * active.
 */
#include "vynFoundationObservables/DisposableNotificationSubscription.h"

namespace qo {

DisposableNotificationSubscription::DisposableNotificationSubscription(
    std::shared_ptr<NSNotificationCenter> notificationCenter, NSNotificationCenter::Token token)
    : notificationCenter_(std::move(notificationCenter)), token_(std::move(token))
{
}

DisposableNotificationSubscription::~DisposableNotificationSubscription() { dispose(); }

void DisposableNotificationSubscription::dispose()
{
    // Both members are cleared below, so the destructor's call after an explicit dispose() stops
    // here.
    if (!token_ || !notificationCenter_)
        return;
    notificationCenter_->removeObserver(token_);
    token_.reset();
    notificationCenter_.reset();
}

} // namespace qo
