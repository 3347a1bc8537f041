#include "LayoutSolver/Solver.h"

#include "LayoutSolver/Tableau_p.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace LayoutSolver {

using detail::nearZero;
using detail::Symbol;
using detail::SymbolHash;
using detail::SymbolicWeight;
using detail::Objective;
using detail::Row;

namespace {

// The symbols a constraint added to the tableau. `marker` is the slack, dummy or error symbol that tracks the
// constraint; `markerCoefficient` is its coefficient in the constraint's own row as first written, which
// says how a change of the constraint's constant shows in the tableau.
struct Tag {
    Symbol marker;
    Symbol other;
    double markerCoefficient = 1;
};

struct ConstraintRecord {
    Constraint constraint;
    Tag tag;
};

struct VariableRecord {
    Variable variable;
    Symbol symbol;
};

SymbolicWeight weightOf(Strength strength) { return SymbolicWeight(strength.priority, strength.weight); }

// Phase one minimises a single artificial symbol; its level only has to be one level.
SymbolicWeight artificialWeight(double value) { return SymbolicWeight(0, value); }

}  // namespace

struct Solver::Impl {
    std::unordered_map<const void*, ConstraintRecord> constraints;
    std::unordered_map<const void*, VariableRecord> variables;
    std::unordered_map<const void*, Constraint> edits;
    using Rows = std::unordered_map<Symbol, Row, SymbolHash>;
    using SymbolSet = std::unordered_set<Symbol, SymbolHash>;
    // The rows of the restricted and dummy symbols hold non-basic symbols only, and no external symbol at all:
    // they and the objective are the simplex proper. The row of a basic external symbol may also hold other
    // basic external symbols, standing for their rows: a variable placed after another one is kept as "that
    // one plus a little", not written out over every symbol the other one depends on, which would make a long
    // chain of views quadratic in size. `orders` ranks these rows so that a row comes after the rows it refers
    // to; it holds exactly the basic external symbols.
    Rows rows;
    std::unordered_map<Symbol, double, SymbolHash> orders;
    double lastOrder = 0;
    // When each basic external symbol became basic, in the order of events.
    std::unordered_map<Symbol, std::uint64_t, SymbolHash> basicSince;
    std::uint64_t lastEvent = 0;
    // For each symbol, the basic symbols whose rows contain it. A pivot changes many rows of a symbol held by
    // hundreds: a set takes each change at once, where a sorted list would move its tail every time.
    std::unordered_map<Symbol, SymbolSet, SymbolHash> columns;
    // The non-basic external symbols that external rows hold, and how many external rows hold each external
    // symbol: a row that refers to others may lead to no non-basic external symbol but these.
    std::set<Symbol> looseExternals;
    std::unordered_map<Symbol, int, SymbolHash> externalHolders;
    Objective objective;
    std::unique_ptr<Objective> artificial;
    std::vector<Symbol> infeasibleRows;
    // Rows are added and removed keeping the tableau feasible but not optimal: the simplex runs once, when a
    // solution is asked for, instead of after every change, when each new row would move the optimum a step
    // and every step would touch many rows.
    bool unsettled = false;
    std::uint64_t nextId = 1;

    Symbol makeSymbol(Symbol::Kind kind) { return Symbol{nextId++, kind}; }

    void noteCell(Symbol symbol, Symbol basic, bool present) {
        bool counts = symbol.kind == Symbol::Kind::external && basic.kind == Symbol::Kind::external;
        if (present) {
            if (columns[symbol].insert(basic).second && counts) ++externalHolders[symbol], noteLoose(symbol);
            return;
        }
        auto column = columns.find(symbol);
        if (column == columns.end() || !column->second.erase(basic)) return;
        if (column->second.empty()) columns.erase(column);
        if (counts && --externalHolders[symbol] == 0) externalHolders.erase(symbol), noteLoose(symbol);
    }

    // Keeps `looseExternals` current for an external symbol whose holders or basic state changed.
    void noteLoose(Symbol symbol) {
        if (!orders.count(symbol) && externalHolders.count(symbol))
            looseExternals.insert(symbol);
        else
            looseExternals.erase(symbol);
    }

    void insertRow(Symbol basic, Row row) {
        for (const auto& [symbol, coefficient] : row.cells()) noteCell(symbol, basic, true);
        rows.emplace(basic, std::move(row));
    }

    Row takeRow(Rows::iterator it) {
        for (const auto& [symbol, coefficient] : it->second.cells()) noteCell(symbol, it->first, false);
        orders.erase(it->first);
        basicSince.erase(it->first);
        if (it->first.kind == Symbol::Kind::external) noteLoose(it->first);
        Row row = std::move(it->second);
        rows.erase(it);
        return row;
    }

    // The basic symbols of the rows that contain a symbol, lowest first.
    std::vector<Symbol> rowsContaining(Symbol symbol) const {
        auto column = columns.find(symbol);
        if (column == columns.end()) return {};
        std::vector<Symbol> basics(column->second.begin(), column->second.end());
        std::sort(basics.begin(), basics.end());
        return basics;
    }

    Symbol symbolFor(const Variable& variable) {
        auto it = variables.find(variable.identity());
        if (it != variables.end()) return it->second.symbol;
        Symbol symbol = makeSymbol(Symbol::Kind::external);
        variables.emplace(variable.identity(), VariableRecord{variable, symbol});
        return symbol;
    }

    // The constraint's row over its variables, plus its slack, error or dummy symbols. The error symbols of a
    // soft constraint enter the objective here.
    Row createRow(const Constraint& constraint, Tag& tag) {
        const Expression& expression = constraint.expression();
        Row row(expression.constant());
        for (const Term& term : expression.terms()) {
            if (nearZero(term.coefficient)) continue;
            row.insert(symbolFor(term.variable), term.coefficient);
        }

        Strength strength = constraint.strength();
        switch (constraint.relation()) {
        case Relation::lessThanOrEqual:
        case Relation::greaterThanOrEqual: {
            double coefficient = constraint.relation() == Relation::lessThanOrEqual ? 1.0 : -1.0;
            tag.marker = makeSymbol(Symbol::Kind::slack);
            tag.markerCoefficient = coefficient;
            row.insert(tag.marker, coefficient);
            if (!strength.isRequired()) {
                tag.other = makeSymbol(Symbol::Kind::error);
                row.insert(tag.other, -coefficient);
                objective.insert(tag.other, weightOf(strength));
            }
            break;
        }
        case Relation::equal:
            if (!strength.isRequired()) {
                tag.marker = makeSymbol(Symbol::Kind::error);
                tag.other = makeSymbol(Symbol::Kind::error);
                tag.markerCoefficient = -1;
                row.insert(tag.marker, -1.0);
                row.insert(tag.other, 1.0);
                objective.insert(tag.marker, weightOf(strength));
                objective.insert(tag.other, weightOf(strength));
            } else {
                tag.marker = makeSymbol(Symbol::Kind::dummy);
                tag.markerCoefficient = 1;
                row.insert(tag.marker, 1.0);
            }
            break;
        }
        return row;
    }

    // The row with every basic external symbol replaced by its row, all the way down: a row over non-basic
    // symbols only. The rows referred to are taken in from the last in order, each once, so that a symbol whose
    // mentions cancel out is not followed any further. Given `follow`, only the rows it accepts are taken in, and
    // the row keeps referring to the others.
    Row expanded(const Row& row) const {
        return expanded(row, [](Symbol) { return true; });
    }
    template <class Follow>
    Row expanded(const Row& row, Follow follow) const {
        std::unordered_map<Symbol, double, SymbolHash> weights;
        std::priority_queue<std::pair<double, Symbol>> pending;
        std::unordered_map<Symbol, double, SymbolHash> sums;
        double constant = row.constant();
        auto take = [&](Symbol symbol, double coefficient) {
            if (symbol.kind == Symbol::Kind::external) {
                if (auto order = orders.find(symbol); order != orders.end()) {
                    auto [weight, fresh] = weights.try_emplace(symbol, 0.0);
                    weight->second += coefficient;
                    if (fresh) pending.push({order->second, symbol});
                    return;
                }
            }
            sums[symbol] += coefficient;
        };
        for (const auto& [symbol, coefficient] : row.cells()) take(symbol, coefficient);
        while (!pending.empty()) {
            Symbol symbol = pending.top().second;
            pending.pop();
            // Every row that refers to this one comes later in order and was taken in already.
            double weight = weights[symbol];
            if (nearZero(weight)) continue;
            if (!follow(symbol)) {
                sums[symbol] += weight;
                continue;
            }
            const Row& definition = rows.find(symbol)->second;
            constant += weight * definition.constant();
            for (const auto& [cell, coefficient] : definition.cells()) take(cell, weight * coefficient);
        }
        std::vector<Row::Cell> cells;
        cells.reserve(sums.size());
        for (const auto& [symbol, coefficient] : sums)
            if (!nearZero(coefficient)) cells.push_back({symbol, coefficient});
        std::sort(cells.begin(), cells.end(), [](const Row::Cell& a, const Row::Cell& b) { return a.first < b.first; });
        return Row(constant, std::move(cells));
    }

    // The basic external symbols whose rows refer to a symbol, directly or through one another: the rows whose
    // values follow it.
    SymbolSet referrersOf(Symbol symbol) const {
        SymbolSet found;
        std::vector<Symbol> pending{symbol};
        while (!pending.empty()) {
            auto column = columns.find(pending.back());
            pending.pop_back();
            if (column == columns.end()) continue;
            for (Symbol holder : column->second)
                if (holder.kind == Symbol::Kind::external && found.insert(holder).second) pending.push_back(holder);
        }
        return found;
    }

    // Ranks an external symbol about to become basic with `definition`: above the rows the definition refers to,
    // below the rows that refer to the symbol (`referrers`). When no rank fits between them, the referrers move
    // above everything, keeping their order among themselves: none of them is below the symbol.
    void placeInOrder(Symbol symbol, const Row& definition, const SymbolSet& referrers) {
        constexpr double infinity = std::numeric_limits<double>::infinity();
        double above = -infinity, below = infinity;
        for (const auto& [cell, coefficient] : definition.cells())
            if (auto ranked = orders.find(cell); ranked != orders.end()) above = std::max(above, ranked->second);
        if (auto column = columns.find(symbol); column != columns.end())
            for (Symbol holder : column->second)
                if (auto ranked = orders.find(holder); ranked != orders.end()) below = std::min(below, ranked->second);
        double order = above + (below - above) / 2;
        if (std::isinf(below)) {
            order = lastOrder += 1;
        } else if (std::isinf(above)) {
            order = std::min(lastOrder += 1, below - 1);
        } else if (!(order > above && order < below)) {
            orders[symbol] = lastOrder += 1;
            std::vector<std::pair<double, Symbol>> moved;
            moved.reserve(referrers.size());
            for (Symbol referrer : referrers) moved.push_back({orders.at(referrer), referrer});
            std::sort(moved.begin(), moved.end());
            for (const auto& [old, referrer] : moved) orders[referrer] = lastOrder += 1;
            return;
        }
        orders[symbol] = order;
    }

    // The subject `chooseSubject` would take from the written-out row, when it can be told without writing the
    // row out: a non-basic external symbol of the row that nothing else holds, below every symbol that the rows
    // referred to could bring in.
    Symbol freshSubject(const Row& row) const {
        for (const auto& [symbol, coefficient] : row.cells()) {
            if (symbol.kind != Symbol::Kind::external || orders.count(symbol)) continue;
            bool alone = !columns.count(symbol) && objective.coefficientFor(symbol).isZero();
            bool lowest = looseExternals.empty() || symbol < *looseExternals.begin();
            return alone && lowest ? symbol : Symbol();
        }
        return {};
    }

    // An external symbol first; else a new slack or error symbol with a negative coefficient, which keeps
    // the row feasible because its constant is not negative.
    static Symbol chooseSubject(const Row& row, const Tag& tag) {
        for (const auto& [symbol, coefficient] : row.cells())
            if (symbol.kind == Symbol::Kind::external) return symbol;
        for (Symbol candidate : {tag.marker, tag.other}) {
            if (candidate.isRestricted() && row.coefficientFor(candidate) < 0) return candidate;
        }
        return {};
    }

    static bool allDummies(const Row& row) {
        for (const auto& [symbol, coefficient] : row.cells())
            if (symbol.kind != Symbol::Kind::dummy) return false;
        return true;
    }

    void add(const Constraint& constraint) {
        if (constraints.count(constraint.identity()))
            throw SolverError(SolverError::Kind::duplicateConstraint, "duplicate constraint: " + constraint.description());
        // A non-finite number would poison every row it is substituted into.
        if (!isFinite(constraint.expression())) throw unsatisfiable(constraint);
        Tag tag;
        Row written = createRow(constraint, tag);
        if (Symbol fresh = freshSubject(written); fresh.isValid()) {
            Row definition = written;
            definition.solveFor(fresh);
            makeBasic(fresh, Row(), Definition{std::move(definition), {}});
            constraints.emplace(constraint.identity(), ConstraintRecord{constraint, tag});
            unsettled = true;
            return;
        }
        Row row = expanded(written);
        if (row.constant() < 0) row.reverseSign();
        Symbol subject = chooseSubject(row, tag);
        if (!subject.isValid() && allDummies(row)) {
            if (!nearZero(row.constant())) throw unsatisfiable(constraint);
            subject = tag.marker;
        }
        if (subject.kind == Symbol::Kind::external) {
            // The variable's own row keeps referring to the rows that do not lead back to it: written out in
            // full, a row placed after a long chain would hold every symbol of the chain.
            SymbolSet referrers = referrersOf(subject);
            Row definition = expanded(written, [&](Symbol symbol) { return referrers.count(symbol) != 0; });
            definition.solveFor(subject);
            row.solveFor(subject);
            makeBasic(subject, std::move(row), Definition{std::move(definition), std::move(referrers)});
        } else if (subject.isValid()) {
            row.solveFor(subject);
            makeBasic(subject, std::move(row));
        } else if (!addWithArtificialVariable(std::move(row))) {
            unsettled = true;
            throw unsatisfiable(constraint);
        }
        constraints.emplace(constraint.identity(), ConstraintRecord{constraint, tag});
        unsettled = true;
    }

    // Brings the tableau, feasible all along, to the optimum.
    void settle() {
        if (!unsettled) return;
        unsettled = false;
        optimize(objective);
    }

    static bool isFinite(const Expression& expression) {
        if (!std::isfinite(expression.constant())) return false;
        for (const Term& term : expression.terms())
            if (!std::isfinite(term.coefficient)) return false;
        return true;
    }

    static SolverError unsatisfiable(const Constraint& constraint) {
        return SolverError(SolverError::Kind::unsatisfiableConstraint,
                           "unsatisfiable constraint: " + constraint.description());
    }

    // Phase one: a new artificial symbol stands for the row and is minimised. The row is satisfiable when it
    // reaches zero. On failure the artificial symbol is still basic, and dropping its row leaves exactly the
    // constraints that were there before.
    bool addWithArtificialVariable(Row row) {
        Symbol art = makeSymbol(Symbol::Kind::slack);
        artificial = std::make_unique<Objective>(artificialWeight(row.constant()));
        for (const auto& [symbol, coefficient] : row.cells()) artificial->insert(symbol, artificialWeight(coefficient));
        insertRow(art, std::move(row));
        optimize(*artificial);
        bool success = artificial->constant().isZero();
        artificial.reset();

        auto it = rows.find(art);
        if (it != rows.end()) {
            Row artRow = takeRow(it);
            if (!success || artRow.cells().empty()) return success;
            Symbol entering = anyPivotableSymbol(artRow);
            // Only dummies left: the row holds whenever the other required constraints do.
            if (!entering.isValid()) return true;
            artRow.solveFor(art, entering);
            makeBasic(entering, std::move(artRow));
        }
        for (Symbol basic : rowsContaining(art)) rows.find(basic)->second.remove(art);
        columns.erase(art);
        objective.remove(art);
        return success;
    }

    static Symbol anyPivotableSymbol(const Row& row) {
        for (const auto& [symbol, coefficient] : row.cells())
            if (symbol.isRestricted()) return symbol;
        return {};
    }

    void remove(const Constraint& constraint) {
        auto it = constraints.find(constraint.identity());
        if (it == constraints.end())
            throw SolverError(SolverError::Kind::unknownConstraint, "unknown constraint: " + constraint.description());
        Tag tag = it->second.tag;
        constraints.erase(it);

        Strength strength = constraint.strength();
        for (Symbol symbol : {tag.marker, tag.other}) {
            if (symbol.kind != Symbol::Kind::error) continue;
            SymbolicWeight weight = weightOf(strength);
            auto basic = rows.find(symbol);
            if (basic != rows.end())
                objective.insertRow(basic->second, weight.scaled(-1));
            else
                objective.insert(symbol, weight, -1);
        }

        auto basic = rows.find(tag.marker);
        if (basic != rows.end()) {
            takeRow(basic);
        } else if (auto leaving = markerLeavingRow(tag.marker); leaving != rows.end()) {
            Symbol leavingSymbol = leaving->first;
            Row row = expanded(takeRow(leaving));
            row.solveFor(leavingSymbol, tag.marker);
            substitute(tag.marker, row);
        }
        unsettled = true;
    }

    // The row to pivot a non-basic marker into: the restricted row that limits it most, else an external row.
    Rows::iterator markerLeavingRow(Symbol marker) {
        constexpr double maximum = std::numeric_limits<double>::max();
        double firstRatio = maximum, secondRatio = maximum;
        auto first = rows.end(), second = rows.end();
        for (Symbol basic : rowsContaining(marker)) {
            if (basic.kind == Symbol::Kind::external) continue;
            auto it = rows.find(basic);
            double c = it->second.coefficientFor(marker);
            if (c == 0) continue;
            if (c < 0) {
                double ratio = -it->second.constant() / c;
                if (ratio < firstRatio) firstRatio = ratio, first = it;
            } else {
                double ratio = it->second.constant() / c;
                if (ratio < secondRatio) secondRatio = ratio, second = it;
            }
        }
        if (first != rows.end()) return first;
        if (second != rows.end()) return second;
        return externalLeavingRow(marker);
    }

    // Of the external rows whose values follow a marker, the one of the highest symbol that holds the marker
    // itself once the rows it referred to when it became basic are written out: which row that is decides which
    // variable is set free, and so which of several equally good solutions the simplex reaches next.
    Rows::iterator externalLeavingRow(Symbol marker) {
        SymbolSet reaching = referrersOf(marker);
        std::vector<Symbol> candidates(reaching.begin(), reaching.end());
        std::sort(candidates.begin(), candidates.end(), [](Symbol a, Symbol b) { return b < a; });
        for (Symbol candidate : candidates) {
            auto it = rows.find(candidate);
            std::uint64_t written = basicSince.at(candidate);
            auto referredThen = [&](Symbol symbol) { return reaching.count(symbol) && basicSince.at(symbol) < written; };
            if (expanded(it->second, referredThen).coefficientFor(marker) == 0) continue;
            // The marker is solved for in the row written out in full, where it must not cancel.
            if (expanded(it->second).coefficientFor(marker) != 0) return it;
        }
        return rows.end();
    }

    // Makes a symbol basic with a row over non-basic symbols. The external rows that hold an external symbol
    // refer to it from now on; every other row has it replaced. An external symbol's row may be kept as a
    // `definition` that refers to other basic external symbols.
    struct Definition {
        Row row;
        SymbolSet referrers;
    };
    void makeBasic(Symbol symbol, Row row, std::optional<Definition> definition = std::nullopt) {
        if (symbol.kind != Symbol::Kind::external) {
            substitute(symbol, row);
            insertRow(symbol, std::move(row));
            return;
        }
        for (Symbol basic : rowsContaining(symbol)) {
            if (basic.kind == Symbol::Kind::external) continue;
            Row& r = rows.find(basic)->second;
            r.substitute(symbol, row, [&](Symbol cell, bool present) { noteCell(cell, basic, present); });
            if (r.constant() < 0) infeasibleRows.push_back(basic);
        }
        objective.substitute(symbol, row);
        if (artificial) artificial->substitute(symbol, row);
        basicSince[symbol] = ++lastEvent;
        if (definition) {
            placeInOrder(symbol, definition->row, definition->referrers);
            row = std::move(definition->row);
        } else {
            placeInOrder(symbol, row, {});
        }
        noteLoose(symbol);
        insertRow(symbol, std::move(row));
    }

    // Replaces a symbol by a row (over non-basic symbols) everywhere and notes the restricted rows that became
    // infeasible.
    void substitute(Symbol symbol, const Row& row) {
        for (Symbol basic : rowsContaining(symbol)) {
            Row& r = rows.find(basic)->second;
            r.substitute(symbol, row, [&](Symbol cell, bool present) { noteCell(cell, basic, present); });
            if (basic.kind != Symbol::Kind::external && r.constant() < 0) infeasibleRows.push_back(basic);
        }
        objective.substitute(symbol, row);
        if (artificial) artificial->substitute(symbol, row);
    }

    void pivot(Rows::iterator leaving, Symbol entering) {
        Symbol leavingSymbol = leaving->first;
        Row row = takeRow(leaving);
        row.solveFor(leavingSymbol, entering);
        makeBasic(entering, std::move(row));
    }

    // Primal simplex on a feasible tableau. The lowest-numbered candidates are taken on ties, which keeps
    // the result deterministic and avoids cycling.
    void optimize(const Objective& target) {
        for (;;) {
            Symbol entering = target.enteringSymbol();
            if (!entering.isValid()) return;

            auto leaving = rows.end();
            double best = std::numeric_limits<double>::max();
            for (Symbol basic : rowsContaining(entering)) {
                if (basic.kind == Symbol::Kind::external) continue;
                auto it = rows.find(basic);
                double c = it->second.coefficientFor(entering);
                if (c >= 0 || nearZero(c)) continue;
                double ratio = -it->second.constant() / c;
                if (ratio < best) best = ratio, leaving = it;
            }
            if (leaving == rows.end())
                throw SolverError(SolverError::Kind::internalError, "the objective is unbounded");
            pivot(leaving, entering);
        }
    }

    // Dual simplex: restores feasibility after constants changed, keeping optimality. False when a row cannot
    // be made feasible, that is when the required constraints contradict each other.
    bool dualOptimize() {
        while (!infeasibleRows.empty()) {
            Symbol leavingSymbol = infeasibleRows.back();
            infeasibleRows.pop_back();
            auto leaving = rows.find(leavingSymbol);
            if (leaving == rows.end() || nearZero(leaving->second.constant()) || leaving->second.constant() >= 0) continue;

            Symbol entering;
            SymbolicWeight best;
            for (const auto& [symbol, c] : leaving->second.cells()) {
                if (c <= 0 || symbol.kind == Symbol::Kind::dummy) continue;
                SymbolicWeight ratio = objective.coefficientFor(symbol).scaled(1 / c);
                if (!entering.isValid() || compare(ratio, best) < 0) entering = symbol, best = std::move(ratio);
            }
            if (!entering.isValid()) {
                infeasibleRows.clear();
                return false;
            }
            pivot(leaving, entering);
        }
        return true;
    }

    // Moves a constraint's constant by `delta` in place: the marker's column absorbs the change. False when
    // a required constraint can no longer hold.
    bool shiftConstant(const Tag& tag, double delta) {
        double shift = delta / tag.markerCoefficient;
        bool consistent = true;
        auto note = [&](Symbol basic, const Row& row) {
            if (basic.kind == Symbol::Kind::dummy && !nearZero(row.constant())) consistent = false;
            if (basic.kind != Symbol::Kind::external && row.constant() < 0) infeasibleRows.push_back(basic);
        };
        auto basic = rows.find(tag.marker);
        if (basic != rows.end()) {
            basic->second.add(-shift);
            note(basic->first, basic->second);
        } else {
            for (Symbol symbol : rowsContaining(tag.marker)) {
                Row& row = rows.find(symbol)->second;
                row.add(row.coefficientFor(tag.marker) * shift);
                note(symbol, row);
            }
        }
        return consistent && dualOptimize();
    }

    bool markerIsTracked(Symbol marker) const { return rows.count(marker) || columns.count(marker); }

    void changeConstant(const Constraint& constraint, double constant) {
        auto it = constraints.find(constraint.identity());
        if (it == constraints.end())
            throw SolverError(SolverError::Kind::unknownConstraint, "unknown constraint: " + constraint.description());
        double old = constraint.expression().constant();
        if (!std::isfinite(constant)) throw unsatisfiable(constraint);
        // The dual simplex starts from the optimum.
        settle();
        double delta = constant - old;
        if (delta == 0) return;
        Tag tag = it->second.tag;

        // A constraint implied by others when it was added left no trace to shift: add it anew.
        if (!markerIsTracked(tag.marker)) {
            remove(constraint);
            constraint.setExpressionConstant(constant);
            try {
                add(constraint);
            } catch (const SolverError&) {
                constraint.setExpressionConstant(old);
                add(constraint);
                throw unsatisfiable(constraint);
            }
            return;
        }

        if (!shiftConstant(tag, delta)) {
            shiftConstant(tag, -delta);
            for (auto& [symbol, row] : rows)
                if (symbol.kind != Symbol::Kind::external && row.constant() < 0) infeasibleRows.push_back(symbol);
            std::sort(infeasibleRows.begin(), infeasibleRows.end());
            dualOptimize();
            throw unsatisfiable(constraint);
        }
        constraint.setExpressionConstant(constant);
    }

    // How a non-basic symbol may leave zero without making the solution worse: a slack or error symbol only
    // grows, an external one goes either way. A symbol the objective weighs would add error, and a dummy holds
    // its equality.
    enum class Freedom { none, growing, either };
    Freedom freedomOf(Symbol symbol) const {
        if (symbol.kind == Symbol::Kind::dummy || !objective.coefficientFor(symbol).isZero()) return Freedom::none;
        return symbol.isRestricted() ? Freedom::growing : Freedom::either;
    }

    // A basic row at its bound: the smallest step that lowers it breaks a constraint. A dummy row is an
    // equality and allows no change at all; a restricted row with room left allows small steps either way.
    static bool isTight(Symbol basic, const Row& row) {
        return basic.kind == Symbol::Kind::dummy || (basic.isRestricted() && nearZero(row.constant()));
    }

    // Whether one symbol alone can step in a direction (+1 or -1) without breaking a tight row.
    bool canStep(Symbol symbol, double direction) const {
        for (Symbol basic : rowsContaining(symbol)) {
            const Row& row = rows.find(basic)->second;
            if (!isTight(basic, row)) continue;
            if (basic.kind == Symbol::Kind::dummy || row.coefficientFor(symbol) * direction < 0) return false;
        }
        return true;
    }

    // Whether a quantity written over the non-basic symbols (the cells of `change`) can take another value
    // while every constraint holds and no error grows: whether the optimal solutions are many and differ in
    // it. The non-basic symbols that cost nothing span those solutions near the current one; the tight rows
    // bound them. One such symbol stepping alone settles most cases. In a degenerate tableau every single step
    // may be blocked while a combination is not, so the steps that reach the quantity through tight rows are
    // then solved for as a small problem of their own: how far the quantity can go in each direction.
    bool canMove(const Row& change) const {
        for (const auto& [symbol, coefficient] : change.cells()) {
            Freedom freedom = freedomOf(symbol);
            if (freedom == Freedom::none) continue;
            if (canStep(symbol, 1) || (freedom == Freedom::either && canStep(symbol, -1))) return true;
        }

        std::map<Symbol, Variable> steps;
        std::set<Symbol> tightRows;
        std::vector<Symbol> pending;
        auto reach = [&](Symbol symbol) {
            if (freedomOf(symbol) == Freedom::none || !steps.emplace(symbol, Variable()).second) return;
            pending.push_back(symbol);
        };
        for (const auto& [symbol, coefficient] : change.cells()) reach(symbol);
        if (steps.empty()) return false;
        while (!pending.empty()) {
            Symbol symbol = pending.back();
            pending.pop_back();
            for (Symbol basic : rowsContaining(symbol)) {
                const Row& row = rows.find(basic)->second;
                if (!isTight(basic, row) || !tightRows.insert(basic).second) continue;
                for (const auto& [cell, coefficient] : row.cells()) reach(cell);
            }
        }

        auto combination = [&](const Row& row) {
            Expression expression;
            for (const auto& [symbol, coefficient] : row.cells())
                if (auto step = steps.find(symbol); step != steps.end()) expression += step->second * coefficient;
            return expression;
        };
        Solver bounds;
        for (const auto& [symbol, step] : steps) {
            bounds.addConstraint(Constraint::relating(step, Relation::lessThanOrEqual, 1));
            double lowest = freedomOf(symbol) == Freedom::growing ? 0 : -1;
            bounds.addConstraint(Constraint::relating(step, Relation::greaterThanOrEqual, lowest));
        }
        for (Symbol basic : tightRows) {
            Relation relation = basic.kind == Symbol::Kind::dummy ? Relation::equal : Relation::greaterThanOrEqual;
            bounds.addConstraint(Constraint(combination(rows.find(basic)->second), relation));
        }
        const Expression moved = combination(change);
        // The steps are at most 1 each: a quantity that can move at all moves by far more than this.
        constexpr double noticeable = 1e-6;
        for (double direction : {1.0, -1.0}) {
            Constraint pull(moved * direction - 1, Relation::greaterThanOrEqual, Strength{1});
            bounds.addConstraint(pull);
            bounds.updateVariables();
            if (moved.value() * direction > noticeable) return true;
            bounds.removeConstraint(pull);
        }
        return false;
    }
};

Solver::Solver() : impl_(std::make_unique<Impl>()) {}
Solver::~Solver() = default;
Solver::Solver(Solver&&) noexcept = default;
Solver& Solver::operator=(Solver&&) noexcept = default;

void Solver::addConstraint(const Constraint& constraint) { impl_->add(constraint); }

void Solver::removeConstraint(const Constraint& constraint) { impl_->remove(constraint); }

bool Solver::hasConstraint(const Constraint& constraint) const {
    return impl_->constraints.count(constraint.identity()) != 0;
}

void Solver::setConstant(const Constraint& constraint, double constant) { impl_->changeConstant(constraint, constant); }

void Solver::addEditVariable(const Variable& variable, Strength strength) {
    if (impl_->edits.count(variable.identity()))
        throw SolverError(SolverError::Kind::duplicateEditVariable, "duplicate edit variable: " + variable.name());
    Constraint constraint(Expression(variable), Relation::equal, strength);
    impl_->add(constraint);
    impl_->edits.emplace(variable.identity(), constraint);
}

void Solver::removeEditVariable(const Variable& variable) {
    auto it = impl_->edits.find(variable.identity());
    if (it == impl_->edits.end())
        throw SolverError(SolverError::Kind::unknownEditVariable, "unknown edit variable: " + variable.name());
    Constraint constraint = it->second;
    impl_->edits.erase(it);
    impl_->remove(constraint);
}

bool Solver::hasEditVariable(const Variable& variable) const {
    return impl_->edits.count(variable.identity()) != 0;
}

void Solver::suggestValue(const Variable& variable, double value) {
    auto it = impl_->edits.find(variable.identity());
    if (it == impl_->edits.end())
        throw SolverError(SolverError::Kind::unknownEditVariable, "unknown edit variable: " + variable.name());
    impl_->changeConstant(it->second, -value);
}

void Solver::removeVariable(const Variable& variable) {
    auto record = impl_->variables.find(variable.identity());
    if (record == impl_->variables.end()) return;
    Symbol symbol = record->second.symbol;
    if (impl_->columns.count(symbol)) return;
    // A basic row of an unconstrained variable only defines that variable: dropping it changes nothing else.
    if (auto row = impl_->rows.find(symbol); row != impl_->rows.end()) impl_->takeRow(row);
    impl_->variables.erase(record);
}

void Solver::updateVariables() {
    impl_->settle();
    // The external rows in order: each one's references are known before it.
    std::vector<std::pair<double, Symbol>> ranked;
    ranked.reserve(impl_->orders.size());
    for (const auto& [symbol, order] : impl_->orders) ranked.push_back({order, symbol});
    std::sort(ranked.begin(), ranked.end());
    std::unordered_map<Symbol, double, SymbolHash> values;
    values.reserve(ranked.size());
    for (const auto& [order, symbol] : ranked) {
        const Row& row = impl_->rows.find(symbol)->second;
        double value = row.constant();
        for (const auto& [cell, coefficient] : row.cells())
            if (auto known = values.find(cell); known != values.end()) value += coefficient * known->second;
        values.emplace(symbol, value);
    }
    for (auto& [id, record] : impl_->variables) {
        auto value = values.find(record.symbol);
        record.variable.setValue(value == values.end() ? 0.0 : value->second);
    }
}

bool Solver::isAmbiguous(const Variable& variable) const {
    impl_->settle();
    auto record = impl_->variables.find(variable.identity());
    if (record == impl_->variables.end()) return true;
    Symbol symbol = record->second.symbol;
    if (auto row = impl_->rows.find(symbol); row != impl_->rows.end()) return impl_->canMove(impl_->expanded(row->second));
    Row itself;
    itself.insert(symbol, 1);
    return impl_->canMove(itself);
}

void Solver::reset() { impl_ = std::make_unique<Impl>(); }

}  // namespace LayoutSolver
