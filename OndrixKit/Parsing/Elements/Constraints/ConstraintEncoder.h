#pragma once
// Writes one constraint as the Swift expression that creates it: an anchor expression for the anchor
// kinds, the item-and-attribute initializer otherwise. Items are still named by their document
// identifiers, which the constraints encoder replaces; activation, identifier and priority are its job too.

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

    // The expression tied to the constraint's node; marked when the constraint or its properties have errors.
    virtual SourceIdentityPtr encode(const EncodingContext& context);
    // Empty when the constraint has errors or no kind. A constant or multiplier that is not a number is
    // recorded as unableToEncode on its property and gives empty code too.
    virtual SourceCode code(const EncodingContext& context);

private:
    SourceCode simpleDimensionCode(const std::optional<std::string>& constant) const;
    SourceCode anchoredCode() const;
    SourceCode dimensionCode(const std::string& multiplier) const;
    SourceCode genericCode(const std::optional<std::string>& className) const;

    // "<first item>." or nothing, the anchor of the first attribute, ".constraint(".
    SourceCode anchorReceiver() const;
    // "<second item>." and the anchor of the second attribute; only the anchor kinds have both.
    SourceCode secondAnchor() const;
    // ", constant: c" when the constraint has a constant, otherwise nothing.
    SourceCode constantArgument() const;
    // False, with the problem recorded, when a text the code would write is not a number.
    bool hasNumericTexts();

    std::shared_ptr<ConstraintElement> element_;
};

}  // namespace ondrix
