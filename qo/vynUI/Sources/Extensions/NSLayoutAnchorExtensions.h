#pragma once
// Relating one anchor to many: one constraint per anchor, in order, with the receiving anchor first.

#include "AppKit/Layout/NSLayoutAnchor.h"

#include <vector>

namespace qo {

template <class Anchor>
NSLayoutConstraint::List constraintsWithEqualTo(const Anchor& anchor, const std::vector<Anchor>& anchors) {
    NSLayoutConstraint::List result;
    for (const Anchor& other : anchors) result.push_back(anchor.constraintEqualToAnchor(other));
    return result;
}

template <class Anchor>
NSLayoutConstraint::List constraintsWithGreaterThanOrEqualTo(const Anchor& anchor, const std::vector<Anchor>& anchors) {
    NSLayoutConstraint::List result;
    for (const Anchor& other : anchors) result.push_back(anchor.constraintGreaterThanOrEqualToAnchor(other));
    return result;
}

}  // namespace qo
