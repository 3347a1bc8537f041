#pragma once
// Writes one constraint as the Swift expression that creates it: an anchor expression for the anchor
// kinds, the item-and-attribute initializer otherwise. Items are named by their document identifiers unless
// the code they stand for is given; activation, identifier and priority are the constraints encoder's job.

#include "OndrixKit/Parsing/Encoding/SourceIdentity.h"

#include <memory>
#include <optional>
#include <string>

namespace ondrix {

class ConstraintElement;
class EncodingContext;

class ConstraintEncoder {
public:
    explicit ConstraintEncoder(std::shared_ptr<ConstraintElement> element) : element_(std::move(element)) {}
    virtual ~ConstraintEncoder() = default;

    const std::shared_ptr<ConstraintElement>& element() const { return element_; }

    // The code the items stand for, put in where their identifiers would be; an item without it keeps its
    // identifier. An anchor whose item is the keyword `self` alone is written without it (`leadingAnchor`).
    // `owner` is the receiver of a constraint without a first item (`view.leadingAnchor`, `item: view`);
    // without it the anchor has no receiver and the initializer names `self`.
    struct Items {
        std::optional<SourceCode> first;
        std::optional<SourceCode> second;
        std::optional<SourceCode> owner;
    };
    void setItems(Items items) { items_ = std::move(items); }

    // The expression tied to the constraint's node; marked when the constraint or its properties have errors.
    virtual SourceIdentityPtr encode(const EncodingContext& context);
    // Empty when the constraint has errors or no kind. A constant or multiplier that is not a number is
    // recorded as unableToEncode on its property and gives empty code too.
    virtual SourceCode code(const EncodingContext& context);

private:
    // An anchor's receiver: the item and its dot, or nothing at all.
    struct Receiver {
        SourceCode item;
        SourceCode dot;
    };

    SourceCode simpleDimensionCode(const std::optional<std::string>& constant) const;
    // The anchor forms with two anchors, a multiplier where one is given and the constant where there is one.
    SourceCode pairedAnchorsCode(const std::optional<std::string>& multiplier) const;
    SourceCode genericCode(const std::optional<std::string>& className) const;

    // "<first item>." or nothing in front of the first anchor.
    Receiver firstReceiver() const;
    // The receiver of an anchor: the given code (nothing for the keyword `self` alone), else the identifier.
    static Receiver receiver(const std::optional<SourceCode>& given, const std::string& identifier);
    // An item's code: what was given for it, else its identifier.
    static SourceCode itemCode(const std::optional<SourceCode>& given, const std::string& identifier);
    // The constant's number, for a constraint with a constant.
    SourceCode constantText() const;
    // False, with the problem recorded, when a text the code would write is not a number.
    bool hasNumericTexts();

    std::shared_ptr<ConstraintElement> element_;
    Items items_;
};

}  // namespace ondrix
