#pragma once
// An incremental simplex solver for linear equalities and inequalities with priorities (Cassowary's algorithm).
//
// Required constraints hold exactly; the others are met as well as their priorities allow. Every change
// (adding or removing a constraint, changing a constant, suggesting an edit value) updates the tableau in
// place, so a small change costs a few pivots, not a new solution.

#include "LayoutSolver/Constraint.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace LayoutSolver {

class SolverError : public std::runtime_error {
public:
    enum class Kind {
        duplicateConstraint,
        unknownConstraint,
        unsatisfiableConstraint,
        duplicateEditVariable,
        unknownEditVariable,
        internalError,
    };

    SolverError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class Solver {
public:
    Solver();
    ~Solver();
    Solver(Solver&&) noexcept;
    Solver& operator=(Solver&&) noexcept;

    // Throws `unsatisfiableConstraint` when a required constraint contradicts the required ones already
    // present; the solver is then as it was before the call.
    void addConstraint(const Constraint& constraint);
    void removeConstraint(const Constraint& constraint);
    bool hasConstraint(const Constraint& constraint) const;

    // Replaces the constant of a constraint's expression without removing it. Throws
    // `unsatisfiableConstraint` when the new value contradicts the required constraints; the constraint
    // then keeps its old constant.
    void setConstant(const Constraint& constraint, double constant);

    // An edit variable is held at a suggested value with the given strength.
    void addEditVariable(const Variable& variable, Strength strength);
    void removeEditVariable(const Variable& variable);
    bool hasEditVariable(const Variable& variable) const;
    // Throws like `setConstant` when a required edit cannot take the value.
    void suggestValue(const Variable& variable, double value);

    // Forgets a variable that no constraint mentions any more; one still in use is kept.
    void removeVariable(const Variable& variable);

    // Writes the current solution into the variables.
    void updateVariables();

    // Whether the variable could take another value in a solution as good as this one: every required
    // constraint holding and no priority level's error greater. A variable no constraint mentions is.
    bool isAmbiguous(const Variable& variable) const;

    void reset();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace LayoutSolver
