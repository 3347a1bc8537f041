/*
 * Creates, changes, activates and describes constraints. constraintWithItem is the gate through
 * which each one is built, so later code can rely on a meaningful pair of attributes and finite
 * numbers. Activation finds the view that should hold the constraint and hands it over; from then
 * on holder_ marks it as active. Changes to the constant or priority of an active constraint are
 * passed to the holder's engine if one exists, while changes to an inactive one are merely stored.
 */
#include "AppKit/Layout/NSLayoutConstraint.h"

#include "AppKit/Layout/LayoutEngine_p.h"
#include "AppKit/Layout/VisualFormat_p.h"

#include <charconv>
#include <cmath>

using Attribute = NSLayoutConstraint::Attribute;

namespace {

// Gives the shortest text that reads back as the same value, such as "8" or "0.5", independent of
// locale. The longest such text of a double has 24 characters, so the buffer suffices.
template <class Number>
std::string number(Number value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

bool isSize(Attribute a) { return a == Attribute::width || a == Attribute::height; }

// Sizes fall into the default and yield false, even width, so the answer is meaningful for
// locations only.
bool isHorizontal(Attribute a) {
    switch (a) {
    case Attribute::left:
    case Attribute::right:
    case Attribute::leading:
    case Attribute::trailing:
    case Attribute::centerX: return true;
    default: return false;
    }
}

// centerX is neither directional nor absolute, which is why it can be related to leading as well
// as to left.
bool isDirectional(Attribute a) { return a == Attribute::leading || a == Attribute::trailing; }
bool isAbsolute(Attribute a) { return a == Attribute::left || a == Attribute::right; }

[[noreturn]] void invalid(const std::string& message) {
    throw NSLayoutConstraint::Error(NSLayoutConstraint::Error::Kind::invalidConstraint, message);
}

// Climbs from a, starting with a itself, so the first view that also contains b is the nearest
// one. Null means that a view is missing or that the two are in separate trees.
LayoutView* nearestCommonAncestor(LayoutView* a, LayoutView* b) {
    if (!a || !b) return nullptr;
    for (LayoutView* view = a; view; view = view->superview())
        if (b->isDescendantOf(view)) return view;
    return nullptr;
}

}  // namespace

std::shared_ptr<NSLayoutConstraint> NSLayoutConstraint::constraintWithItem(LayoutItem* item, Attribute attribute,
                                                                           Relation relatedBy, LayoutItem* toItem,
                                                                           Attribute toAttribute, CGFloat multiplier,
                                                                           CGFloat constant) {
    // Built before the checks because most messages quote it; the conditional keeps a null item
    // from being dereferenced.
    std::string what = item ? item->layoutDescription() + "." + nameOf(attribute) : "no item";
    if (!item) invalid("A constraint needs a first item");
    if (attribute == Attribute::notAnAttribute) invalid("A constraint needs a first attribute: " + what);
    // Rejects NaN and infinities.
    if (!std::isfinite(multiplier) || !std::isfinite(constant))
        invalid("The multiplier and the constant of a constraint must be finite: " + what);
    if (!toItem) {
        if (toAttribute != Attribute::notAnAttribute) invalid("A second attribute needs a second item: " + what);
        // width == 20 stands on its own, but left == 20 would not say what the 20 is measured
        // from.
        if (!isSize(attribute)) invalid("A location cannot be set to a constant: " + what);
    } else {
        if (toAttribute == Attribute::notAnAttribute) invalid("A second item needs an attribute: " + what);
        if (isSize(attribute) != isSize(toAttribute))
            invalid("A size cannot be related to a location: " + what + " and " + nameOf(toAttribute));
        // Axis and direction matter for locations only; width may be related to height, as in
        // width == 2 × height.
        if (!isSize(attribute)) {
            if (isHorizontal(attribute) != isHorizontal(toAttribute))
                invalid("A horizontal location cannot be related to a vertical one: " + what + " and " +
                        nameOf(toAttribute));
            if ((isDirectional(attribute) && isAbsolute(toAttribute)) ||
                (isAbsolute(attribute) && isDirectional(toAttribute)))
                invalid("Leading and trailing cannot be related to left and right: " + what + " and " +
                        nameOf(toAttribute));
            // With a factor of 0 the second item would drop out of the equation, leaving the case
            // refused above for a missing item. Sizes may use 0.
            if (multiplier == 0) invalid("A location with a multiplier of 0 is a location set to a constant: " + what);
        }
    }

    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<NSLayoutConstraint> constraint(new NSLayoutConstraint());
    // The lifetime token is stored beside the raw pointer so that get() can tell when the item has
    // been destroyed.
    constraint->first_ = {item, item->lifetime_};
    if (toItem) constraint->second_ = {toItem, toItem->lifetime_};
    constraint->firstAttribute_ = attribute;
    constraint->secondAttribute_ = toAttribute;
    constraint->relation_ = relatedBy;
    constraint->multiplier_ = multiplier;
    constraint->constant_ = constant;
    // Lets setActive pass a shared pointer to itself. It is weak because a shared one would keep
    // the constraint alive forever.
    constraint->self_ = constraint;
    return constraint;
}

NSLayoutConstraint::List NSLayoutConstraint::constraintsWithVisualFormat(const std::string& format,
                                                                         std::uint32_t options,
                                                                         const std::map<std::string, CGFloat>& metrics,
                                                                         const std::map<std::string, LayoutView*>& views) {
    return VisualFormat::constraints(format, options, metrics, views);
}

// Null entries are skipped. A constraint that cannot be activated throws and ends the loop, with
// the entries before it already active.
void NSLayoutConstraint::activateConstraints(const List& constraints) {
    for (const auto& constraint : constraints)
        if (constraint) constraint->setActive(true);
}

void NSLayoutConstraint::deactivateConstraints(const List& constraints) {
    for (const auto& constraint : constraints)
        if (constraint) constraint->setActive(false);
}

LayoutItem* NSLayoutConstraint::firstItem() const { return first_.get(); }

LayoutItem* NSLayoutConstraint::secondItem() const { return second_.get(); }

void NSLayoutConstraint::setConstant(CGFloat constant) {
    if (!std::isfinite(constant)) invalid("The constant of a constraint must be finite: " + description());
    // An unchanged value returns early and so causes no new layout.
    if (constant == constant_) return;
    constant_ = constant;
    if (!holder_) return;
    holder_->needsLayout_ = true;
    // Without an engine there is nothing to update; the new constant is already stored in the
    // constraint.
    if (LayoutEngine* engine = holder_->existingEngine()) engine->updateConstant(*this);
}

void NSLayoutConstraint::setPriority(Priority priority) {
    // Written as a negated range so that NaN, for which both comparisons are false, is rejected
    // too.
    if (!(priority.rawValue > 0 && priority.rawValue <= 1000))
        throw Error(Error::Kind::invalidPriority,
                    "A priority must lie above 0 and at most at 1000, not " + number(priority.rawValue));
    if (priority == priority_) return;
    priority_ = priority;
    if (!holder_) return;
    holder_->needsLayout_ = true;
    if (LayoutEngine* engine = holder_->existingEngine()) engine->updatePriority(*this);
}

void NSLayoutConstraint::setActive(bool active) {
    if (active == isActive()) return;
    // Also keeps this object alive through uninstall, should the holder drop the last other
    // reference.
    std::shared_ptr<NSLayoutConstraint> self = self_.lock();
    if (!active) {
        holder_->uninstall(self);
        return;
    }
    LayoutItem* first = firstItem();
    if (!first) invalid("The first item of the constraint no longer exists");
    LayoutView* holder = first->hostView();
    // Tests the raw pointer, not secondItem(): it stays set after the item is destroyed, which
    // separates a lost second item from a constraint that never had one. For the latter the first
    // item's host view is the holder.
    if (second_.item) {
        LayoutItem* second = secondItem();
        if (!second) invalid("The second item of the constraint no longer exists: " + description());
        holder = nearestCommonAncestor(holder, second->hostView());
    }
    if (!holder)
        throw Error(Error::Kind::noCommonAncestor,
                    "Unable to activate constraint " + description() + ": its items have no common ancestor");
    holder->install(self);
}

std::string NSLayoutConstraint::description() const {
    // Indexed by relation + 1, since the enum runs from -1 to 1: lessThanOrEqual gives 0 and
    // greaterThanOrEqual gives 2.
    static constexpr const char* relations[] = {"<=", "==", ">="};
    auto name = [](const ItemReference& reference) {
        LayoutItem* item = reference.get();
        return item ? item->layoutDescription() : std::string("(gone)");
    };
    std::string text = identifier_.empty() ? "" : "'" + identifier_ + "' ";
    text += name(first_) + "." + nameOf(firstAttribute_) + " " + relations[static_cast<int>(relation_) + 1] + " ";
    if (second_.item) {
        if (multiplier_ != 1) text += number(multiplier_) + "*";
        text += name(second_) + "." + nameOf(secondAttribute_);
        // The sign becomes the operator and the number its absolute value, so -8 prints as " - 8";
        // a zero is left out.
        if (constant_ != 0) text += (constant_ < 0 ? " - " : " + ") + number(std::fabs(constant_));
    } else {
        text += number(constant_);
    }
    if (priority_ != Priority::required) text += " @" + number(priority_.rawValue);
    return text;
}

// The switch has no default, so compilers can warn about a missing enumerator; the final return
// covers values outside the enum.
std::string NSLayoutConstraint::nameOf(Attribute attribute) {
    switch (attribute) {
    case Attribute::notAnAttribute: return "notAnAttribute";
    case Attribute::left: return "left";
    case Attribute::right: return "right";
    case Attribute::top: return "top";
    case Attribute::bottom: return "bottom";
    case Attribute::leading: return "leading";
    case Attribute::trailing: return "trailing";
    case Attribute::width: return "width";
    case Attribute::height: return "height";
    case Attribute::centerX: return "centerX";
    case Attribute::centerY: return "centerY";
    case Attribute::lastBaseline: return "lastBaseline";
    case Attribute::firstBaseline: return "firstBaseline";
    }
    return "Unknown";
}
