#pragma once
// Linear expressions over solver variables: a sum of weighted variables plus a constant.

#include "LayoutSolver/Variable.h"

#include <string>
#include <vector>

namespace LayoutSolver {

struct Term {
    Variable variable;
    double coefficient = 1;
};

class Expression {
public:
    Expression(double constant = 0) : constant_(constant) {}
    Expression(const Variable& variable) : terms_{{variable, 1}} {}
    Expression(const Term& term) : terms_{term} {}

    const std::vector<Term>& terms() const { return terms_; }
    double constant() const { return constant_; }
    void setConstant(double constant) { constant_ = constant; }

    // The coefficient of a variable after like terms are combined; 0 when it does not occur.
    double coefficientOf(const Variable& variable) const;
    // The same expression with like terms combined and zero terms dropped, in first-occurrence order.
    Expression reduced() const;
    // Its value for the variables' current values.
    double value() const;
    std::string description() const;

    Expression& operator+=(const Expression& other);
    Expression& operator-=(const Expression& other);
    Expression& operator*=(double factor);

private:
    std::vector<Term> terms_;
    double constant_ = 0;
};

inline Term operator*(const Variable& v, double c) { return {v, c}; }
inline Term operator*(double c, const Variable& v) { return {v, c}; }
inline Expression operator+(Expression a, const Expression& b) { return a += b; }
inline Expression operator-(Expression a, const Expression& b) { return a -= b; }
inline Expression operator*(Expression a, double factor) { return a *= factor; }
inline Expression operator*(double factor, Expression a) { return a *= factor; }
inline Expression operator-(Expression a) { return a *= -1; }

}  // namespace LayoutSolver
