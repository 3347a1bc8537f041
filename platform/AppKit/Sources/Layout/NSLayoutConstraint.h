#pragma once
// One linear relation between two layout attributes: first.attribute (relation) multiplier × second.attribute + constant.
//
// A constraint is active while one view holds it, the nearest common ancestor of its items; the layout engine
// of that view tree then solves it with the others.

#include "CoreGraphics/CGGeometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class LayoutItem;
class LayoutView;

class NSLayoutConstraint {
public:
    enum class Attribute {
        notAnAttribute = 0,
        left = 1,
        right = 2,
        top = 3,
        bottom = 4,
        leading = 5,
        trailing = 6,
        width = 7,
        height = 8,
        centerX = 9,
        centerY = 10,
        lastBaseline = 11,
        firstBaseline = 12,
    };

    enum class Relation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };

    enum class Orientation { horizontal = 0, vertical = 1 };

    // Priorities run from 1 to 1000; 1000 is required, anything lower may give way to stronger constraints.
    struct Priority {
        float rawValue = 1000;

        constexpr Priority() = default;
        constexpr explicit Priority(float value) : rawValue(value) {}

        static const Priority required;
        static const Priority defaultHigh;
        static const Priority dragThatCanResizeWindow;
        static const Priority windowSizeStayPut;
        static const Priority dragThatCannotResizeWindow;
        static const Priority defaultLow;
        static const Priority fittingSizeCompression;

        friend constexpr bool operator==(Priority, Priority) = default;
        friend constexpr auto operator<=>(Priority a, Priority b) { return a.rawValue <=> b.rawValue; }
    };

    // Options of `constraintsWithVisualFormat`: the edge every view of the format is aligned on (one bit per
    // attribute) and the reading direction of horizontal formats.
    struct FormatOptions {
        static constexpr std::uint32_t alignAllLeft = 1u << 1;
        static constexpr std::uint32_t alignAllRight = 1u << 2;
        static constexpr std::uint32_t alignAllTop = 1u << 3;
        static constexpr std::uint32_t alignAllBottom = 1u << 4;
        static constexpr std::uint32_t alignAllLeading = 1u << 5;
        static constexpr std::uint32_t alignAllTrailing = 1u << 6;
        static constexpr std::uint32_t alignAllCenterX = 1u << 9;
        static constexpr std::uint32_t alignAllCenterY = 1u << 10;
        static constexpr std::uint32_t alignAllLastBaseline = 1u << 11;
        static constexpr std::uint32_t alignAllFirstBaseline = 1u << 12;
        static constexpr std::uint32_t alignmentMask = 0xFFFF;
        static constexpr std::uint32_t directionLeadingToTrailing = 0u << 16;
        static constexpr std::uint32_t directionLeftToRight = 1u << 16;
        static constexpr std::uint32_t directionRightToLeft = 2u << 16;
        static constexpr std::uint32_t directionMask = 3u << 16;
    };

    class Error : public std::invalid_argument {
    public:
        enum class Kind { invalidConstraint, invalidPriority, invalidFormat, noCommonAncestor };
        Error(Kind kind, const std::string& message) : std::invalid_argument(message), kind_(kind) {}
        Kind kind() const { return kind_; }

    private:
        Kind kind_;
    };

    using List = std::vector<std::shared_ptr<NSLayoutConstraint>>;

    // Throws `Error` for pairs that make no sense: a location against a size, horizontal against vertical,
    // leading/trailing against left/right, a location without a second item, a non-finite number.
    static std::shared_ptr<NSLayoutConstraint> constraintWithItem(LayoutItem* item, Attribute attribute,
                                                                  Relation relatedBy, LayoutItem* toItem,
                                                                  Attribute toAttribute, CGFloat multiplier,
                                                                  CGFloat constant);

    // The constraints of a visual format, in the order described in VisualFormat_p.h.
    static List constraintsWithVisualFormat(const std::string& format, std::uint32_t options,
                                            const std::map<std::string, CGFloat>& metrics,
                                            const std::map<std::string, LayoutView*>& views);

    static void activateConstraints(const List& constraints);
    static void deactivateConstraints(const List& constraints);

    // The items; none once an item has been destroyed.
    LayoutItem* firstItem() const;
    LayoutItem* secondItem() const;
    Attribute firstAttribute() const { return firstAttribute_; }
    Attribute secondAttribute() const { return secondAttribute_; }
    Relation relation() const { return relation_; }
    CGFloat multiplier() const { return multiplier_; }

    CGFloat constant() const { return constant_; }
    void setConstant(CGFloat constant);

    Priority priority() const { return priority_; }
    // Throws `Error` outside 1…1000. An active constraint may move between required and optional; it is then
    // entered into the engine anew.
    void setPriority(Priority priority);

    bool isActive() const { return holder_ != nullptr; }
    // Activation installs the constraint on the nearest common ancestor of its items; throws `Error` when
    // they share none.
    void setActive(bool active);
    // The view that holds it while it is active.
    LayoutView* holder() const { return holder_; }

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    // "label.leading == box.leading + 8", "icon.width == 20 @750", with "'identifier' " in front when set.
    std::string description() const;

    // The text of an attribute ("leading", "notAnAttribute").
    static std::string nameOf(Attribute attribute);

    NSLayoutConstraint(const NSLayoutConstraint&) = delete;
    NSLayoutConstraint& operator=(const NSLayoutConstraint&) = delete;

private:
    struct ItemReference {
        LayoutItem* item = nullptr;
        std::weak_ptr<const void> lifetime;
        LayoutItem* get() const { return lifetime.expired() ? nullptr : item; }
    };

    NSLayoutConstraint() = default;

    friend class LayoutView;
    friend class LayoutEngine;

    ItemReference first_;
    ItemReference second_;
    Attribute firstAttribute_ = Attribute::notAnAttribute;
    Attribute secondAttribute_ = Attribute::notAnAttribute;
    Relation relation_ = Relation::equal;
    CGFloat multiplier_ = 1;
    CGFloat constant_ = 0;
    Priority priority_;
    std::string identifier_;
    LayoutView* holder_ = nullptr;
    // Activation order, which decides which of two contradicting required constraints gives way.
    std::uint64_t activationOrder_ = 0;
    bool reportedUnsatisfiable_ = false;
    std::weak_ptr<NSLayoutConstraint> self_;
};

inline constexpr NSLayoutConstraint::Priority NSLayoutConstraint::Priority::required{1000};
inline constexpr NSLayoutConstraint::Priority NSLayoutConstraint::Priority::defaultHigh{750};
inline constexpr NSLayoutConstraint::Priority NSLayoutConstraint::Priority::dragThatCanResizeWindow{510};
inline constexpr NSLayoutConstraint::Priority NSLayoutConstraint::Priority::windowSizeStayPut{500};
inline constexpr NSLayoutConstraint::Priority NSLayoutConstraint::Priority::dragThatCannotResizeWindow{490};
inline constexpr NSLayoutConstraint::Priority NSLayoutConstraint::Priority::defaultLow{250};
inline constexpr NSLayoutConstraint::Priority NSLayoutConstraint::Priority::fittingSizeCompression{50};
