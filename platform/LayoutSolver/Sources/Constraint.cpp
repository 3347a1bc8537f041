#include "LayoutSolver/Constraint.h"

#include <cmath>

namespace LayoutSolver {

Constraint::Constraint(const Expression& expression, Relation relation, Strength strength)
    : data_(std::make_shared<Data>(Data{expression.reduced(), relation, strength})) {}

Constraint Constraint::relating(const Expression& lhs, Relation relation, const Expression& rhs, Strength strength) {
    return Constraint(lhs - rhs, relation, strength);
}

bool Constraint::isSatisfied() const {
    constexpr double tolerance = 1e-6;
    double v = data_->expression.value();
    switch (data_->relation) {
    case Relation::lessThanOrEqual: return v <= tolerance;
    case Relation::equal: return std::fabs(v) <= tolerance;
    case Relation::greaterThanOrEqual: return v >= -tolerance;
    }
    return false;
}

std::string Constraint::description() const {
    static constexpr const char* symbols[] = {" <= 0", " == 0", " >= 0"};
    std::string text = data_->expression.description() + symbols[static_cast<int>(data_->relation)];
    if (!data_->strength.isRequired()) {
        Expression priority(data_->strength.priority);
        text += " @" + priority.description();
    }
    return text;
}

}  // namespace LayoutSolver
