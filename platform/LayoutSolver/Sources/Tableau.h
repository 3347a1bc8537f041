#pragma once
// Private building blocks of the solver's tableau: symbols, lexicographic weights and sparse rows.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace LayoutSolver::detail {

constexpr double epsilon = 1e-8;
inline bool nearZero(double value) { return std::fabs(value) < epsilon; }

struct Symbol {
    enum class Kind : std::uint8_t { invalid, external, slack, error, dummy };

    std::uint64_t id = 0;
    Kind kind = Kind::invalid;

    bool isValid() const { return kind != Kind::invalid; }
    // Slack and error symbols never go below zero.
    bool isRestricted() const { return kind == Kind::slack || kind == Kind::error; }

    friend bool operator<(Symbol a, Symbol b) { return a.id < b.id; }
    friend bool operator==(Symbol a, Symbol b) { return a.id == b.id; }
};

// A coefficient of the objective with one component per priority level, highest level first. Weights are
// compared level by level, so any error at a higher priority outweighs every error below it.
class SymbolicWeight {
public:
    SymbolicWeight() = default;
    SymbolicWeight(double level, double value) {
        if (!nearZero(value)) parts_.push_back({level, value});
    }

    bool isZero() const { return parts_.empty(); }
    // The sign of the highest non-zero component.
    int sign() const { return parts_.empty() ? 0 : (parts_.front().second < 0 ? -1 : 1); }

    SymbolicWeight scaled(double factor) const {
        SymbolicWeight result;
        for (const auto& [level, value] : parts_)
            if (!nearZero(value * factor)) result.parts_.push_back({level, value * factor});
        return result;
    }

    // this += other × factor.
    void addScaled(const SymbolicWeight& other, double factor) {
        std::vector<std::pair<double, double>> merged;
        merged.reserve(parts_.size() + other.parts_.size());
        auto a = parts_.begin();
        auto b = other.parts_.begin();
        auto keep = [&](double level, double value) {
            if (!nearZero(value)) merged.push_back({level, value});
        };
        while (a != parts_.end() || b != other.parts_.end()) {
            if (b == other.parts_.end() || (a != parts_.end() && a->first > b->first)) {
                merged.push_back(*a++);
            } else if (a == parts_.end() || b->first > a->first) {
                keep(b->first, b->second * factor);
                ++b;
            } else {
                keep(a->first, a->second + b->second * factor);
                ++a, ++b;
            }
        }
        parts_ = std::move(merged);
    }

    // The sign of a − b.
    friend int compare(const SymbolicWeight& a, const SymbolicWeight& b) {
        SymbolicWeight difference = a;
        difference.addScaled(b, -1);
        return difference.sign();
    }

private:
    std::vector<std::pair<double, double>> parts_;
};

inline bool isNegligible(double value) { return nearZero(value); }
inline bool isNegligible(const SymbolicWeight& weight) { return weight.isZero(); }
inline void accumulate(double& target, double factor, double value) { target += factor * value; }
inline void accumulate(SymbolicWeight& target, const SymbolicWeight& factor, double value) {
    target.addScaled(factor, value);
}

// A sparse row "basic = constant + Σ coefficient × symbol", its cells kept sorted by symbol.
template <class Coefficient>
class LinearRow {
public:
    using Cell = std::pair<Symbol, Coefficient>;

    LinearRow() = default;
    explicit LinearRow(Coefficient constant) : constant_(std::move(constant)) {}

    const std::vector<Cell>& cells() const { return cells_; }
    const Coefficient& constant() const { return constant_; }

    Coefficient coefficientFor(Symbol symbol) const {
        auto it = lowerBound(symbol);
        return it != cells_.end() && it->first == symbol ? it->second : Coefficient{};
    }

    // cells[symbol] += coefficient.
    void insert(Symbol symbol, const Coefficient& coefficient) {
        auto it = lowerBound(symbol);
        if (it != cells_.end() && it->first == symbol) {
            accumulate(it->second, coefficient, 1.0);
            if (isNegligible(it->second)) cells_.erase(it);
        } else if (!isNegligible(coefficient)) {
            cells_.insert(it, {symbol, coefficient});
        }
    }

    // this += row × factor.
    void insertRow(const LinearRow<double>& row, const Coefficient& factor) {
        accumulate(constant_, factor, row.constant());
        std::vector<Cell> merged;
        merged.reserve(cells_.size() + row.cells().size());
        auto a = cells_.begin();
        auto b = row.cells().begin();
        while (a != cells_.end() || b != row.cells().end()) {
            if (b == row.cells().end() || (a != cells_.end() && a->first < b->first)) {
                merged.push_back(std::move(*a++));
                continue;
            }
            Coefficient sum{};
            Symbol symbol = b->first;
            if (a != cells_.end() && a->first == b->first) sum = std::move((a++)->second);
            accumulate(sum, factor, b->second);
            ++b;
            if (!isNegligible(sum)) merged.push_back({symbol, std::move(sum)});
        }
        cells_ = std::move(merged);
    }

    void remove(Symbol symbol) {
        auto it = lowerBound(symbol);
        if (it != cells_.end() && it->first == symbol) cells_.erase(it);
    }

    // Replaces a symbol by the row that defines it; false when the symbol does not occur.
    bool substitute(Symbol symbol, const LinearRow<double>& row) {
        auto it = lowerBound(symbol);
        if (it == cells_.end() || !(it->first == symbol)) return false;
        Coefficient coefficient = std::move(it->second);
        cells_.erase(it);
        insertRow(row, coefficient);
        return true;
    }

    // The operations below exist for plain rows only.
    double add(double value) { return constant_ += value; }

    void reverseSign() {
        constant_ = -constant_;
        for (auto& cell : cells_) cell.second = -cell.second;
    }

    // Solves "0 = row" for a symbol of the row, which leaves the row.
    void solveFor(Symbol symbol) {
        auto it = lowerBound(symbol);
        double factor = -1.0 / it->second;
        cells_.erase(it);
        constant_ *= factor;
        for (auto& cell : cells_) cell.second *= factor;
    }

    // Solves "lhs = row" for a symbol of the row.
    void solveFor(Symbol lhs, Symbol rhs) {
        insert(lhs, -1.0);
        solveFor(rhs);
    }

private:
    typename std::vector<Cell>::iterator lowerBound(Symbol symbol) {
        return std::lower_bound(cells_.begin(), cells_.end(), symbol,
                                [](const Cell& cell, Symbol s) { return cell.first < s; });
    }
    typename std::vector<Cell>::const_iterator lowerBound(Symbol symbol) const {
        return std::lower_bound(cells_.begin(), cells_.end(), symbol,
                                [](const Cell& cell, Symbol s) { return cell.first < s; });
    }

    std::vector<Cell> cells_;
    Coefficient constant_{};
};

}  // namespace LayoutSolver::detail
