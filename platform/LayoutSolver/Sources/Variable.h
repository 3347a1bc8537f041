#pragma once
// A solver variable: a named value that the solver writes; copies share one identity.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace LayoutSolver {

class Variable {
public:
    Variable() : data_(std::make_shared<Data>()) {}
    explicit Variable(std::string name) : data_(std::make_shared<Data>(Data{std::move(name), 0})) {}

    const std::string& name() const { return data_->name; }
    double value() const { return data_->value; }

    // Identity, not value: two handles are equal when they name the same variable.
    friend bool operator==(const Variable& a, const Variable& b) { return a.data_ == b.data_; }
    const void* identity() const { return data_.get(); }

private:
    friend class Solver;
    struct Data {
        std::string name;
        double value = 0;
    };
    void setValue(double value) const { data_->value = value; }

    std::shared_ptr<Data> data_;
};

}  // namespace LayoutSolver

template <>
struct std::hash<LayoutSolver::Variable> {
    std::size_t operator()(const LayoutSolver::Variable& v) const noexcept { return std::hash<const void*>()(v.identity()); }
};
