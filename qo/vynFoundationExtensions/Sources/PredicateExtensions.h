#pragma once
// Ready-made predicates.

#include "Foundation/NSPredicate.h"

#include <functional>
#include <memory>
#include <optional>

namespace qo {

// A new predicate on each call: the whole text must be a user name, "@", a domain, "." and a
// suffix of 2 to 32 letters.
std::shared_ptr<NSPredicate> emailAddressPredicate();

// A block predicate over T: a missing object reaches the closure as none, an object of another
// type answers false without calling it. The substitution variables are not passed on.
template <class T>
std::shared_ptr<NSPredicate> typedBlockPredicate(std::function<bool(const std::optional<T>&)> block) {
    return NSPredicate::predicateWithBlock(
        [block = std::move(block)](const std::optional<Any>& object, const NSPredicate::Bindings&) {
            if (!object) return block(std::nullopt);
            auto value = object->as<T>();
            return value ? block(value) : false;
        });
}

}  // namespace qo
