#pragma once
// One <constraint> tag: its typed attributes, the two item attributes parsed, the multiplier and relation
// normalised, and the kind that tells the constraint encoder which form of code to write.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Encoding/SourceCode.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ondrix {

class BoolProperty;
class FloatProperty;
class StringProperty;

// The attributes of a constraint's items; the raw value is the Interface Builder name.
enum class ConstraintElementAttribute {
    left,
    right,
    leading,
    trailing,
    top,
    bottom,
    width,
    height,
    centerX,
    centerY,
    lastBaseline,
    firstBaseline,
    leftMargin,
    rightMargin,
    leadingMargin,
    trailingMargin,
    topMargin,
    bottomMargin,
    centerXWithinMargins,
    centerYWithinMargins,
};

std::string_view rawValue(ConstraintElementAttribute attribute);
// Exactly the 20 case names.
std::optional<ConstraintElementAttribute> constraintElementAttributeFromRawValue(std::string_view rawValue);
// width or height.
bool isDimension(ConstraintElementAttribute attribute);

enum class ConstraintElementRelation { lessThanOrEqual, equal, greaterThanOrEqual };

std::string_view rawValue(ConstraintElementRelation relation);
std::optional<ConstraintElementRelation> constraintElementRelationFromRawValue(std::string_view rawValue);

// Which form of code a constraint takes. The first three cases are written with layout anchors, the
// other two with the item-and-attribute initializer.
class ConstraintElementKind {
public:
    // An anchor equal to another anchor times a multiplier.
    struct Dimension {
        ConstraintElementAttribute firstAttribute;
        ConstraintElementAttribute secondAttribute;
        std::string secondItem;
        std::string multiplier;
        friend bool operator==(const Dimension&, const Dimension&) = default;
    };
    // An anchor equal to a constant; the constant is the attribute text as written.
    struct SimpleDimension {
        ConstraintElementAttribute firstAttribute;
        std::optional<std::string> constant;
        friend bool operator==(const SimpleDimension&, const SimpleDimension&) = default;
    };
    // An anchor equal to another anchor.
    struct Anchored {
        ConstraintElementAttribute firstAttribute;
        ConstraintElementAttribute secondAttribute;
        std::string secondItem;
        friend bool operator==(const Anchored&, const Anchored&) = default;
    };
    struct Generic {
        ConstraintElementAttribute firstAttribute;
        friend bool operator==(const Generic&, const Generic&) = default;
    };
    // The initializer on the constraint's custom class.
    struct CustomType {
        std::string className;
        ConstraintElementAttribute firstAttribute;
        friend bool operator==(const CustomType&, const CustomType&) = default;
    };

    using Payload = std::variant<Dimension, SimpleDimension, Anchored, Generic, CustomType>;

    template <class Case>
        requires std::is_constructible_v<Payload, Case&&>
    ConstraintElementKind(Case payload) : payload_(std::move(payload)) {}

    const Payload& payload() const { return payload_; }
    template <class Case>
    const Case* as() const { return std::get_if<Case>(&payload_); }

    ConstraintElementAttribute firstAttribute() const;
    // dimension, simpleDimension and anchored.
    bool isAnchorBased() const { return payload_.index() < 3; }

    friend bool operator==(const ConstraintElementKind&, const ConstraintElementKind&) = default;

private:
    Payload payload_;
};

class ConstraintElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    const std::optional<ConstraintElementAttribute>& firstAttribute() const { return firstAttribute_; }
    const std::shared_ptr<BoolProperty>& placeholder() const { return placeholder_; }
    const std::shared_ptr<StringProperty>& identifier() const { return identifier_; }
    const std::shared_ptr<FloatProperty>& constant() const { return constant_; }
    const std::shared_ptr<FloatProperty>& priority() const { return priority_; }
    // The identifiers of the two items.
    const std::shared_ptr<StringProperty>& firstItem() const { return firstItem_; }
    const std::shared_ptr<StringProperty>& secondItem() const { return secondItem_; }
    const std::optional<ConstraintElementAttribute>& secondAttribute() const { return secondAttribute_; }
    // "1:1" written "1", any other ":" written " / ".
    const std::optional<std::string>& multiplier() const { return multiplier_; }
    // None without the attribute, which counts as equal.
    const std::optional<ConstraintElementRelation>& relation() const { return relation_; }
    // None without a usable first attribute.
    const std::optional<ConstraintElementKind>& kind() const { return kind_; }
    const std::shared_ptr<StringProperty>& firstAttributeProperty() const { return firstAttributeProperty_; }
    const std::shared_ptr<StringProperty>& secondAttributeProperty() const { return secondAttributeProperty_; }
    const std::shared_ptr<StringProperty>& multiplierProperty() const { return multiplierProperty_; }
    const std::shared_ptr<StringProperty>& relationProperty() const { return relationProperty_; }

    // The kind the parsed fields give.
    virtual std::optional<ConstraintElementKind> resolveKind() const;
    // The attribute a text names ("baseline" counts as lastBaseline); records unexpectedValue for any other
    // text.
    virtual std::optional<ConstraintElementAttribute> attributeFrom(const std::string& text, const std::string& name);

    // The layout-anchor expression of the attribute, without a receiver.
    static SourceCode anchorCode(ConstraintElementAttribute attribute);

    std::string systemClassName() const override { return "NSLayoutConstraint"; }
    std::string defaultTypeID() const override { return "LayoutConstraint"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // AppKit view controllers: a root view's constraint without a first item names the root.
    void setFirstItem(std::shared_ptr<StringProperty> item) { firstItem_ = std::move(item); }

protected:
    void didProcess() override;

private:
    std::optional<ConstraintElementAttribute> firstAttribute_;
    std::shared_ptr<BoolProperty> placeholder_;
    std::shared_ptr<StringProperty> identifier_;
    std::shared_ptr<FloatProperty> constant_;
    std::shared_ptr<FloatProperty> priority_;
    std::shared_ptr<StringProperty> firstItem_;
    std::shared_ptr<StringProperty> secondItem_;
    std::optional<ConstraintElementAttribute> secondAttribute_;
    std::optional<std::string> multiplier_;
    std::optional<ConstraintElementRelation> relation_;
    std::optional<ConstraintElementKind> kind_;
    std::shared_ptr<StringProperty> firstAttributeProperty_;
    std::shared_ptr<StringProperty> secondAttributeProperty_;
    std::shared_ptr<StringProperty> multiplierProperty_;
    std::shared_ptr<StringProperty> relationProperty_;
};

}  // namespace ondrix
