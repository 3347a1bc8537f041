#pragma once
// A linear constraint "expression relation 0" with a strength; copies share one identity.

#include "LayoutSolver/Expression.h"

#include <memory>

namespace LayoutSolver {

enum class Relation { lessThanOrEqual, equal, greaterThanOrEqual };

// How hard a constraint holds. A priority of `required` or more makes it hard; any lower priority makes it
// soft, and soft constraints are satisfied level by level: no amount of error at a lower priority outweighs
// an error at a higher one. Within one priority the errors are summed, each scaled by its weight.
struct Strength {
    static constexpr double required = 1000;

    double priority = required;
    double weight = 1;

    bool isRequired() const { return priority >= required; }
};

class Constraint {
public:
    Constraint(const Expression& expression, Relation relation, Strength strength = {});
    // "lhs relation rhs", kept as lhs - rhs relation 0.
    static Constraint relating(const Expression& lhs, Relation relation, const Expression& rhs, Strength strength = {});

    const Expression& expression() const { return data_->expression; }
    Relation relation() const { return data_->relation; }
    Strength strength() const { return data_->strength; }
    // Whether the variables' current values satisfy it within a small tolerance.
    bool isSatisfied() const;
    std::string description() const;

    friend bool operator==(const Constraint& a, const Constraint& b) { return a.data_ == b.data_; }
    const void* identity() const { return data_.get(); }

private:
    friend class Solver;
    struct Data {
        Expression expression;
        Relation relation;
        Strength strength;
    };
    void setExpressionConstant(double constant) const { data_->expression.setConstant(constant); }

    std::shared_ptr<Data> data_;
};

}  // namespace LayoutSolver
