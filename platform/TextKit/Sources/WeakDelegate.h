#pragma once
// A delegate the text stack does not retain. A delegate that is also an NSObject (a view, say) is forgotten
// once it goes away; any other one must outlive its use.

#include "Foundation/NSObject.h"

template <class Delegate>
class WeakDelegate {
public:
    Delegate* get() const { return isObject_ && !object_ ? nullptr : delegate_; }
    void set(Delegate* delegate)
    {
        delegate_ = delegate;
        auto* object = dynamic_cast<NSObject*>(delegate);
        object_ = object;
        isObject_ = object != nullptr;
    }

private:
    Delegate* delegate_ = nullptr;
    NSWeakReference<NSObject> object_;
    bool isObject_ = false;
};
