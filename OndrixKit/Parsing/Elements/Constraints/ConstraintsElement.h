#pragma once
// The "constraints" child of a view: its constraint elements in document order. It writes no code;
// the constraints encoder reads the constraints that are not placeholders.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewConstraints.h"

#include <memory>
#include <vector>

namespace ondrix {

class ConstraintElement;

class ConstraintsElement : public NonEncodableElement, public ViewConstraints {
public:
    using NonEncodableElement::NonEncodableElement;

    const std::vector<std::shared_ptr<ConstraintElement>>& constraints() const { return constraints_; }
    void setConstraints(std::vector<std::shared_ptr<ConstraintElement>> constraints) { constraints_ = std::move(constraints); }
    // The constraints whose "placeholder" is absent or NO; placeholders take part in no code.
    std::vector<std::shared_ptr<ConstraintElement>> constraintsWithoutPlaceholders() const;

    // The custom classes of the constraints without placeholders, each standing for NSLayoutConstraint.
    std::vector<TypeAlias> aliases() const override;
    std::vector<TypeAlias> constraintAliases() const override { return aliases(); }
    bool hasConstraintsWithoutPlaceholders() const override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

private:
    std::vector<std::shared_ptr<ConstraintElement>> constraints_;
};

}  // namespace ondrix
