#pragma once
// A view's "constraints" child as the view itself reads it: the type aliases its constraints bring and
// whether any of them is written. The constraints element implements it, and the factory hands it to the
// view with the element, so that the view reads its constraints without their class.

#include "OndrixKit/Parsing/Encoding/Context/TypeAlias.h"

#include <vector>

namespace ondrix {

class ViewConstraints {
public:
    virtual ~ViewConstraints() = default;

    // The aliases of the constraints that are not placeholders, in document order.
    virtual std::vector<TypeAlias> constraintAliases() const = 0;
    // True when a constraint is not a placeholder, so that the view takes part in constraint code.
    virtual bool hasConstraintsWithoutPlaceholders() const = 0;
};

}  // namespace ondrix
