/*
 * Builds constraints from pairs of anchors, with the receiver on the left of the relation and the
 * argument on the right. The public methods only choose a relation, multiplier and constant, and
 * then pass through make or relatedToConstant to NSLayoutConstraint::constraintWithItem, which
 * validates the pair and throws on a bad one. Anchors hold no layout state, and what they return
 * is inactive until setActive(true) is called on it.
 */
#pragma once
// Anchors: one attribute of one layout item, from which constraints are made with the receiver as first item.
// The three kinds keep horizontal positions, vertical positions and sizes apart at compile time.

#include "AppKit/Layout/NSLayoutConstraint.h"

// AnchorType is the deriving class itself, so the argument of each public method must be of the
// receiver's own kind. Relating a leading anchor to a top anchor therefore fails to compile
// instead of throwing at run time.
template <class AnchorType>
class NSLayoutAnchor {
public:
    using Attribute = NSLayoutConstraint::Attribute;
    using Relation = NSLayoutConstraint::Relation;

    // Nothing is checked here; a null item or notAnAttribute is rejected by constraintWithItem
    // once a constraint is made.
    NSLayoutAnchor(LayoutItem* item, Attribute attribute) : item_(item), attribute_(attribute) {}

    LayoutItem* item() const { return item_; }
    Attribute attribute() const { return attribute_; }

    // The constant is added to the argument's side: a.constraintEqualToAnchor(b, 8) means a == b +
    // 8, so a lies 8 beyond b.
    std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const AnchorType& anchor, CGFloat constant = 0) const {
        return make(Relation::equal, anchor, 1, constant);
    }
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualToAnchor(const AnchorType& anchor,
                                                                             CGFloat constant = 0) const {
        return make(Relation::greaterThanOrEqual, anchor, 1, constant);
    }
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualToAnchor(const AnchorType& anchor,
                                                                          CGFloat constant = 0) const {
        return make(Relation::lessThanOrEqual, anchor, 1, constant);
    }

    // Equality compares the item pointer and the attribute, so two anchors obtained separately for
    // the same edge are equal.
    friend bool operator==(const NSLayoutAnchor& a, const NSLayoutAnchor& b) {
        return a.item_ == b.item_ && a.attribute_ == b.attribute_;
    }

protected:
    std::shared_ptr<NSLayoutConstraint> make(Relation relation, const NSLayoutAnchor& anchor, CGFloat multiplier,
                                             CGFloat constant) const {
        return NSLayoutConstraint::constraintWithItem(item_, attribute_, relation, anchor.item_, anchor.attribute_,
                                                      multiplier, constant);
    }

    // Not owned: the item must still exist when a constraint is made, because constraintWithItem
    // reads through this pointer.
    LayoutItem* item_;
    Attribute attribute_;
};

class NSLayoutXAxisAnchor : public NSLayoutAnchor<NSLayoutXAxisAnchor> {
public:
    using NSLayoutAnchor::NSLayoutAnchor;
};

class NSLayoutYAxisAnchor : public NSLayoutAnchor<NSLayoutYAxisAnchor> {
public:
    using NSLayoutAnchor::NSLayoutAnchor;
};

// Sizes alone get the constant forms, since constraintWithItem refuses a location without a second
// item.
class NSLayoutDimension : public NSLayoutAnchor<NSLayoutDimension> {
public:
    using NSLayoutAnchor::NSLayoutAnchor;
    using NSLayoutAnchor::constraintEqualToAnchor;
    using NSLayoutAnchor::constraintGreaterThanOrEqualToAnchor;
    using NSLayoutAnchor::constraintLessThanOrEqualToAnchor;

    std::shared_ptr<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant) const {
        return relatedToConstant(Relation::equal, constant);
    }
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualToConstant(CGFloat constant) const {
        return relatedToConstant(Relation::greaterThanOrEqual, constant);
    }
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualToConstant(CGFloat constant) const {
        return relatedToConstant(Relation::lessThanOrEqual, constant);
    }

    // Both numbers are required here. With a single number the inherited overload is chosen and
    // reads it as the constant: (other, 2) means other + 2, while (other, 2, 0) means 2 × other.
    std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const NSLayoutDimension& anchor, CGFloat multiplier,
                                                                CGFloat constant) const {
        return make(Relation::equal, anchor, multiplier, constant);
    }
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualToAnchor(const NSLayoutDimension& anchor,
                                                                             CGFloat multiplier,
                                                                             CGFloat constant) const {
        return make(Relation::greaterThanOrEqual, anchor, multiplier, constant);
    }
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualToAnchor(const NSLayoutDimension& anchor,
                                                                          CGFloat multiplier,
                                                                          CGFloat constant) const {
        return make(Relation::lessThanOrEqual, anchor, multiplier, constant);
    }

private:
    // A null item must go together with notAnAttribute, or constraintWithItem throws. The
    // multiplier has nothing to scale and is passed as a neutral 1.
    std::shared_ptr<NSLayoutConstraint> relatedToConstant(Relation relation, CGFloat constant) const {
        return NSLayoutConstraint::constraintWithItem(item_, attribute_, relation, nullptr,
                                                      Attribute::notAnAttribute, 1, constant);
    }
};
