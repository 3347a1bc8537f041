#include "LayoutSolver/Expression.h"

#include <charconv>
#include <cmath>

namespace LayoutSolver {

double Expression::coefficientOf(const Variable& variable) const {
    double sum = 0;
    for (const Term& term : terms_)
        if (term.variable == variable) sum += term.coefficient;
    return sum;
}

Expression Expression::reduced() const {
    Expression result(constant_);
    for (const Term& term : terms_) {
        bool merged = false;
        for (Term& existing : result.terms_) {
            if (existing.variable == term.variable) {
                existing.coefficient += term.coefficient;
                merged = true;
                break;
            }
        }
        if (!merged) result.terms_.push_back(term);
    }
    std::erase_if(result.terms_, [](const Term& t) { return t.coefficient == 0; });
    return result;
}

double Expression::value() const {
    double sum = constant_;
    for (const Term& term : terms_) sum += term.coefficient * term.variable.value();
    return sum;
}

namespace {

std::string number(double value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

std::string Expression::description() const {
    std::string text;
    for (const Term& term : terms_) {
        double c = term.coefficient;
        if (text.empty()) {
            if (c < 0) text += "-";
        } else {
            text += c < 0 ? " - " : " + ";
        }
        if (std::fabs(c) != 1) text += number(std::fabs(c)) + "*";
        text += term.variable.name().empty() ? "?" : term.variable.name();
    }
    if (text.empty()) return number(constant_);
    if (constant_ != 0) text += (constant_ < 0 ? " - " : " + ") + number(std::fabs(constant_));
    return text;
}

Expression& Expression::operator+=(const Expression& other) {
    terms_.insert(terms_.end(), other.terms_.begin(), other.terms_.end());
    constant_ += other.constant_;
    return *this;
}

Expression& Expression::operator-=(const Expression& other) {
    for (const Term& term : other.terms_) terms_.push_back({term.variable, -term.coefficient});
    constant_ -= other.constant_;
    return *this;
}

Expression& Expression::operator*=(double factor) {
    for (Term& term : terms_) term.coefficient *= factor;
    constant_ *= factor;
    return *this;
}

}  // namespace LayoutSolver
