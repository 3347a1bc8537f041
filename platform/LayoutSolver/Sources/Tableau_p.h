#pragma once
// Private building blocks of the solver's tableau: symbols, lexicographic weights and sparse rows.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>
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

struct SymbolHash {
    std::size_t operator()(Symbol symbol) const noexcept { return std::hash<std::uint64_t>()(symbol.id); }
};

// Told which symbols a row operation brought into a row (true) or took out of it (false).
struct IgnoreCellChanges {
    void operator()(Symbol, bool) const {}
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
        if (other.parts_.size() == 1) {
            addAtLevel(other.parts_.front().first, other.parts_.front().second * factor);
            return;
        }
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
    void addAtLevel(double level, double value) {
        auto it = std::find_if(parts_.begin(), parts_.end(), [level](const auto& part) { return part.first <= level; });
        if (it != parts_.end() && it->first == level) {
            it->second += value;
            if (nearZero(it->second)) parts_.erase(it);
        } else if (!nearZero(value)) {
            parts_.insert(it, {level, value});
        }
    }

    std::vector<std::pair<double, double>> parts_;
};

// A sparse row "basic = constant + Σ coefficient × symbol", its cells kept sorted by symbol.
class Row {
public:
    using Cell = std::pair<Symbol, double>;

    Row() = default;
    explicit Row(double constant) : constant_(constant) {}
    // Cells sorted by symbol, none of them zero.
    Row(double constant, std::vector<Cell> cells) : cells_(std::move(cells)), constant_(constant) {}

    const std::vector<Cell>& cells() const { return cells_; }
    double constant() const { return constant_; }

    double coefficientFor(Symbol symbol) const {
        auto it = lowerBound(symbol);
        return it != cells_.end() && it->first == symbol ? it->second : 0.0;
    }

    // cells[symbol] += coefficient.
    void insert(Symbol symbol, double coefficient) {
        auto it = lowerBound(symbol);
        if (it != cells_.end() && it->first == symbol) {
            it->second += coefficient;
            if (nearZero(it->second)) cells_.erase(it);
        } else if (!nearZero(coefficient)) {
            cells_.insert(it, {symbol, coefficient});
        }
    }

    // this += row × factor.
    template <class Observer = IgnoreCellChanges>
    void insertRow(const Row& row, double factor, Observer observe = {}) {
        constant_ += factor * row.constant_;
        std::vector<Cell> merged;
        merged.reserve(cells_.size() + row.cells_.size());
        auto a = cells_.begin();
        auto b = row.cells_.begin();
        while (a != cells_.end() || b != row.cells_.end()) {
            if (b == row.cells_.end() || (a != cells_.end() && a->first < b->first)) {
                merged.push_back(*a++);
                continue;
            }
            bool present = a != cells_.end() && a->first == b->first;
            double sum = (present ? (a++)->second : 0.0) + factor * b->second;
            Symbol symbol = (b++)->first;
            if (!nearZero(sum)) {
                merged.push_back({symbol, sum});
                if (!present) observe(symbol, true);
            } else if (present) {
                observe(symbol, false);
            }
        }
        cells_ = std::move(merged);
    }

    void remove(Symbol symbol) {
        auto it = lowerBound(symbol);
        if (it != cells_.end() && it->first == symbol) cells_.erase(it);
    }

    // Replaces a symbol by the row that defines it; false when the symbol does not occur.
    template <class Observer = IgnoreCellChanges>
    bool substitute(Symbol symbol, const Row& row, Observer observe = {}) {
        auto it = lowerBound(symbol);
        if (it == cells_.end() || !(it->first == symbol)) return false;
        double coefficient = it->second;
        cells_.erase(it);
        observe(symbol, false);
        insertRow(row, coefficient, observe);
        return true;
    }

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
    std::vector<Cell>::iterator lowerBound(Symbol symbol) {
        return std::lower_bound(cells_.begin(), cells_.end(), symbol,
                                [](const Cell& cell, Symbol s) { return cell.first < s; });
    }
    std::vector<Cell>::const_iterator lowerBound(Symbol symbol) const {
        return std::lower_bound(cells_.begin(), cells_.end(), symbol,
                                [](const Cell& cell, Symbol s) { return cell.first < s; });
    }

    std::vector<Cell> cells_;
    double constant_ = 0;
};

// The function to minimise, "constant + Σ weight × symbol" with lexicographic weights. It keeps its
// improving symbols (non-dummy, negative weight) in order, so the next pivot is found at once.
class Objective {
public:
    Objective() = default;
    explicit Objective(SymbolicWeight constant) : constant_(std::move(constant)) {}

    const SymbolicWeight& constant() const { return constant_; }

    SymbolicWeight coefficientFor(Symbol symbol) const {
        auto it = cells_.find(symbol);
        return it == cells_.end() ? SymbolicWeight() : it->second;
    }

    // The lowest symbol whose weight is negative; invalid at the optimum.
    Symbol enteringSymbol() const { return improving_.empty() ? Symbol() : *improving_.begin(); }

    // cells[symbol] += weight × factor.
    void insert(Symbol symbol, const SymbolicWeight& weight, double factor = 1) {
        auto [it, inserted] = cells_.try_emplace(symbol);
        it->second.addScaled(weight, factor);
        if (it->second.isZero()) {
            cells_.erase(it);
            improving_.erase(symbol);
        } else if (it->second.sign() < 0 && symbol.kind != Symbol::Kind::dummy) {
            improving_.insert(symbol);
        } else {
            improving_.erase(symbol);
        }
    }

    // this += row × weight.
    void insertRow(const Row& row, const SymbolicWeight& weight) {
        constant_.addScaled(weight, row.constant());
        for (const auto& [symbol, coefficient] : row.cells()) insert(symbol, weight, coefficient);
    }

    void remove(Symbol symbol) {
        cells_.erase(symbol);
        improving_.erase(symbol);
    }

    void substitute(Symbol symbol, const Row& row) {
        auto it = cells_.find(symbol);
        if (it == cells_.end()) return;
        SymbolicWeight weight = std::move(it->second);
        remove(symbol);
        insertRow(row, weight);
    }

private:
    std::unordered_map<Symbol, SymbolicWeight, SymbolHash> cells_;
    std::set<Symbol> improving_;
    SymbolicWeight constant_;
};

}  // namespace LayoutSolver::detail
