#pragma once
// An editable text field laid out with Auto Layout that fires `onTextDidChange` with its whole text after
// every change.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0TextField.h"

#include "vynTypes/EventHandler.h"
#include "vynUIExtensions/Common/ClosureActions.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace qo {

class TextField : public C0TextField {
public:
    explicit TextField(const CGRect& frame = CGRect());

    EventHandler<std::string> onTextDidChange;

    void textDidChange(const NSNotification& notification) override;

    // The closure runs as the field's action while the target, held weakly, exists.
    template <class TargetRef, class Target = typename std::pointer_traits<TargetRef>::element_type>
    void setHandler(const TargetRef& target, std::type_identity_t<std::function<void(Target&)>> handler)
    {
        qo::setHandler(*this, target, std::move(handler));
    }
};

}  // namespace qo
