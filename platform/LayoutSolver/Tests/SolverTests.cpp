/*
 * Exercises the solver from small hand-worked systems up to seeded random edits and long chains.
 * Tests build constraints with eq, ge and le, add them to a Solver, and call updateVariables
 * before reading a value, since that call writes the results into the variables. Variable handles
 * share their storage, so two solvers given the same constraints overwrite each other's results;
 * the comparison tests therefore copy one solver's numbers before the other publishes. The later
 * tests take their reference from computed sums or from a fresh solver, using errorsByPriority
 * where several solutions may be equally good.
 */
#include "LayoutSolver/Solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>

using namespace LayoutSolver;

namespace {

// Both sides end up in one expression, lhs − rhs, compared with zero. So eq(x, 10) carries the
// constant -10, and the setConstant calls below pass the wanted value negated. Leaving out the
// priority makes the constraint required.
Constraint eq(const Expression& lhs, const Expression& rhs, double priority = Strength::required) {
    return Constraint::relating(lhs, Relation::equal, rhs, {priority});
}
Constraint ge(const Expression& lhs, const Expression& rhs, double priority = Strength::required) {
    return Constraint::relating(lhs, Relation::greaterThanOrEqual, rhs, {priority});
}
Constraint le(const Expression& lhs, const Expression& rhs, double priority = Strength::required) {
    return Constraint::relating(lhs, Relation::lessThanOrEqual, rhs, {priority});
}

}  // namespace

// y is reached only through the sum: 30 − 10 = 20. Two independent required equalities on two
// variables leave no freedom, so neither may count as ambiguous.
TEST(Solver, RequiredEqualitiesDetermineTheValues) {
    Solver solver;
    Variable x("x"), y("y");
    solver.addConstraint(eq(x, 10));
    solver.addConstraint(eq(x + y, 30));
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(x.value(), 10);
    EXPECT_DOUBLE_EQ(y.value(), 20);
    EXPECT_FALSE(solver.isAmbiguous(x));
    EXPECT_FALSE(solver.isAmbiguous(y));
}

TEST(Solver, HigherPrioritiesWinOverAnyAmountOfLowerOnes) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> pulls;  // (target, priority) pulls on x
        double expected;
    };
    // Within one level the errors add up: in the first case x = 10 costs 10 and x = 0 costs 20, so
    // 10 wins. Across levels nothing adds up: in the second, x = 0 costs 30 at level 250 but
    // nothing at 251, and still wins.
    const Case cases[] = {
        {"one level: the heavier side wins", {{0, 500}, {10, 500}, {10, 500}}, 10},
        {"one above many below", {{0, 251}, {10, 250}, {10, 250}, {10, 250}}, 0},
        {"required beats everything", {{7, 1000}, {0, 999}, {0, 999}}, 7},
        {"fractional priorities order too", {{3, 250.5}, {9, 250}}, 3},
    };
    for (const Case& c : cases) {
        Solver solver;
        Variable x("x");
        for (auto [target, priority] : c.pulls) solver.addConstraint(eq(x, target, priority));
        solver.updateVariables();
        EXPECT_NEAR(x.value(), c.expected, 1e-9) << c.name;
    }
}

// Both pulls aim at the forbidden side of a required bound, so each variable stops at the bound,
// the nearest allowed value: x is left with an error of 5 and width with an error of 50.
TEST(Solver, InequalitiesHoldAgainstWeakerPulls) {
    Solver solver;
    Variable x("x"), width("width");
    solver.addConstraint(ge(x, 10));
    solver.addConstraint(eq(x, 5, 500));
    solver.addConstraint(le(width, 100));
    solver.addConstraint(eq(width, 150, 250));
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(x.value(), 10);
    EXPECT_DOUBLE_EQ(width.value(), 100);
}

TEST(Solver, ContradictoryRequiredConstraintIsRejectedAndTheSolverKeepsWorking) {
    struct Case {
        const char* name;
        std::vector<Constraint> (*make)(const Variable& x, const Variable& y);
    };
    // In the last case the conflict shows only when rows are combined: x = 10 gives y ≥ 15,
    // against y ≤ 12. No two of its three constraints contradict each other.
    const Case cases[] = {
        {"two equalities", [](const Variable& x, const Variable&) { return std::vector{eq(x, 10), eq(x, 20)}; }},
        {"opposed inequalities", [](const Variable& x, const Variable&) { return std::vector{ge(x, 10), le(x, 5)}; }},
        {"through a second variable",
         [](const Variable& x, const Variable& y) { return std::vector{eq(x, 10), ge(y, x + 5), le(y, 12)}; }},
    };
    for (const Case& c : cases) {
        Solver solver;
        Variable x("x"), y("y");
        std::vector<Constraint> constraints = c.make(x, y);
        // Everything but the last constraint goes in outside the try block, so an error from one
        // of these fails the test instead of passing for the expected rejection.
        for (size_t i = 0; i + 1 < constraints.size(); ++i) solver.addConstraint(constraints[i]);
        try {
            solver.addConstraint(constraints.back());
            // Reached only when addConstraint returned normally; without it a missing error would
            // go unnoticed.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const SolverError& error) {
            EXPECT_EQ(error.kind(), SolverError::Kind::unsatisfiableConstraint) << c.name;
        }
        EXPECT_FALSE(solver.hasConstraint(constraints.back())) << c.name;
        // The earlier constraints still hold and the solver accepts more work.
        solver.addConstraint(eq(y, 40, 100));
        solver.updateVariables();
        for (size_t i = 0; i + 1 < constraints.size(); ++i) EXPECT_TRUE(constraints[i].isSatisfied()) << c.name;
        // Dropping the first constraint resolves each conflict, so the one refused before must now
        // be accepted. In the last case y ≤ 12 then simply pushes x down to 7 or less. This would
        // fail if the refused attempt had left traces behind.
        solver.removeConstraint(constraints.front());
        solver.addConstraint(constraints.back());
        solver.updateVariables();
        EXPECT_TRUE(constraints.back().isSatisfied()) << c.name;
    }
}

// A view not laid out yet once gave a baseline constant of infinity, which reached the tableau and later made
// phase one report an unbounded objective for an unrelated constraint.
TEST(Solver, NonFiniteNumbersAreRefusedAndLeaveTheTableauUntouched) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Constraint (*make)(const Variable& x, const Variable& y, double value);
        double value;
    };
    // The bad number sits in the constant of a required constraint, in the constant of a soft one,
    // and in a coefficient, so a check covering just one strength or one position would not pass.
    const Case cases[] = {
        {"infinite constant", [](const Variable& x, const Variable& y, double v) { return eq(x - y, v); }, -inf},
        {"NaN constant, weak", [](const Variable& x, const Variable&, double v) { return ge(x, v, 250); }, nan},
        {"infinite coefficient", [](const Variable& x, const Variable& y, double v) { return le(x * v, y); }, inf},
    };
    for (const Case& c : cases) {
        Solver solver;
        Variable x("x"), y("y");
        // A finite system is in place first, y = 20 and x ≥ 25, so there is a working tableau that
        // the refused constraint could damage.
        solver.addConstraint(eq(y, 20));
        solver.addConstraint(ge(x, y + 5));
        Constraint bad = c.make(x, y, c.value);
        EXPECT_THROW(solver.addConstraint(bad), SolverError) << c.name;
        EXPECT_FALSE(solver.hasConstraint(bad)) << c.name;
        // What needs phase one still solves.
        solver.addConstraint(ge(x + y, 60));
        solver.updateVariables();
        EXPECT_DOUBLE_EQ(y.value(), 20) << c.name;
        // With y = 20 the new constraint asks for x ≥ 40. Nothing holds x from above, so only the
        // lower bound can be asserted, with a little room for rounding.
        EXPECT_GE(x.value(), 40 - 1e-9) << c.name;
    }

    // The same rule for a constant changed in place: the refused infinity must leave the pin at
    // 10.
    Solver solver;
    Variable x("x");
    Constraint pin = eq(x, 10);
    solver.addConstraint(pin);
    EXPECT_THROW(solver.setConstant(pin, inf), SolverError);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(x.value(), 10);
}

// While both pulls are present the weaker one stays in the solver with an error of 7. Once the
// stronger is gone, that error is all there is to minimise, and x goes back to 3 without the weak
// constraint being added again.
TEST(Solver, RemovingAConstraintLetsTheWeakerOneTakeOver) {
    Solver solver;
    Variable x("x");
    Constraint strong = eq(x, 10, 750);
    solver.addConstraint(eq(x, 3, 250));
    solver.addConstraint(strong);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(x.value(), 10);
    solver.removeConstraint(strong);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(x.value(), 3);
}

TEST(Solver, ConstantsChangeInPlace) {
    Solver solver;
    Variable left("left"), width("width"), right("right");
    Constraint leftPin = eq(left, 20);
    Constraint widthPin = eq(width, 100);
    Constraint gapBound = le(right, 500, 999);
    solver.addConstraint(leftPin);
    solver.addConstraint(widthPin);
    solver.addConstraint(eq(right, left + width));
    solver.addConstraint(gapBound);

    solver.setConstant(leftPin, -50);  // left - 50 == 0
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(right.value(), 150);
    // The constraint object the caller holds must report the new constant as well, not just the
    // solver's solution.
    EXPECT_DOUBLE_EQ(leftPin.expression().constant(), -50);

    solver.setConstant(widthPin, -600);  // right would be 650: the 999 bound gives way
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(right.value(), 650);
    // The way back matters too: 50 + 300 = 350 is within the bound of 500 again, so a bound that
    // was broken has to return to being satisfied.
    solver.setConstant(widthPin, -300);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(right.value(), 350);
}

// A refused change has to be undone in the constraint and in the tableau. The constant is checked
// first, then the solved value, and then a change to 40, which fits under y ≤ 50, shows that the
// solver still takes new constants.
TEST(Solver, ConflictingConstantChangeKeepsTheOldConstant) {
    Solver solver;
    Variable x("x"), y("y");
    Constraint pin = eq(x, 10);
    solver.addConstraint(pin);
    solver.addConstraint(ge(y, x));
    solver.addConstraint(le(y, 50));
    EXPECT_THROW(solver.setConstant(pin, -80), SolverError);  // x = 80 > y <= 50
    EXPECT_DOUBLE_EQ(pin.expression().constant(), -10);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(x.value(), 10);
    solver.setConstant(pin, -40);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(x.value(), 40);
}

// With x and y both fixed at 10, x = y adds nothing but is consistent, so it is accepted. It must
// not be forgotten: the constant 5 turns it into x − y + 5 = 0, which is 5 = 0 for the fixed
// values, and has to be refused.
TEST(Solver, RedundantRequiredEqualityStillTracksItsConstant) {
    Solver solver;
    Variable x("x"), y("y");
    Constraint redundant = eq(x, y);
    solver.addConstraint(eq(x, 10));
    solver.addConstraint(eq(y, 10));
    solver.addConstraint(redundant);
    EXPECT_THROW(solver.setConstant(redundant, 5), SolverError);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(x.value(), 10);
    EXPECT_DOUBLE_EQ(y.value(), 10);
}

TEST(Solver, EditVariablesFollowSuggestions) {
    Solver solver;
    Variable windowWidth("windowWidth"), childWidth("childWidth");
    solver.addEditVariable(windowWidth, {Strength::required});
    solver.addConstraint(eq(childWidth, windowWidth - 40));
    solver.addConstraint(ge(childWidth, 100, 750));
    // At 120 the child is 80 wide, below its preferred minimum of 100. That minimum has priority
    // 750 and gives way to the required equality. The last width, 1000, is the value the refused
    // suggestion below must leave in place.
    for (double width : {800.0, 300.0, 120.0, 1000.0}) {
        solver.suggestValue(windowWidth, width);
        solver.updateVariables();
        EXPECT_DOUBLE_EQ(childWidth.value(), width - 40) << width;
    }
    solver.addConstraint(ge(childWidth, 100));
    // A width of 50 would make the child 10 wide, against the minimum of 100 that is now required.
    // The edit is required too, so neither can yield and the suggestion is refused.
    EXPECT_THROW(solver.suggestValue(windowWidth, 50), SolverError);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(windowWidth.value(), 1000);

    // A soft edit behaves differently: a suggestion beyond a required bound is no error, and the
    // variable stops at the bound, 10 instead of 30.
    Variable soft("soft");
    solver.addEditVariable(soft, {500});
    solver.addConstraint(le(soft, 10));
    solver.suggestValue(soft, 30);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(soft.value(), 10);
}

TEST(Solver, ReportsMisuse) {
    Solver solver;
    Variable x("x");
    Constraint c = eq(x, 1);
    // Gives internalError when the action throws nothing. None of the checks below expects that
    // kind, so a call that wrongly succeeds fails its comparison.
    auto kindOf = [](auto&& action) {
        try {
            action();
        } catch (const SolverError& error) {
            return error.kind();
        }
        return SolverError::Kind::internalError;
    };
    solver.addConstraint(c);
    EXPECT_EQ(kindOf([&] { solver.addConstraint(c); }), SolverError::Kind::duplicateConstraint);
    EXPECT_EQ(kindOf([&] { solver.removeConstraint(eq(x, 2)); }), SolverError::Kind::unknownConstraint);
    EXPECT_EQ(kindOf([&] { solver.setConstant(eq(x, 2), 0); }), SolverError::Kind::unknownConstraint);
    EXPECT_EQ(kindOf([&] { solver.suggestValue(x, 2); }), SolverError::Kind::unknownEditVariable);
    solver.addEditVariable(x, {100});
    EXPECT_EQ(kindOf([&] { solver.addEditVariable(x, {100}); }), SolverError::Kind::duplicateEditVariable);
    // Removal must also clear the registration, so that a second removal finds no edit variable.
    solver.removeEditVariable(x);
    EXPECT_EQ(kindOf([&] { solver.removeEditVariable(x); }), SolverError::Kind::unknownEditVariable);
}

// Ambiguity is asked for straight after each change, with no updateVariables between, so the
// answer has to come from the solver's own state and not from values written to the variables.
TEST(Solver, AmbiguityFollowsFreedom) {
    Solver solver;
    Variable left("left"), width("width"), unused("unused"), bounded("bounded");
    solver.addConstraint(eq(width, 50));
    solver.addConstraint(ge(bounded, 5));
    EXPECT_TRUE(solver.isAmbiguous(left));
    EXPECT_TRUE(solver.isAmbiguous(unused));
    EXPECT_FALSE(solver.isAmbiguous(width));
    EXPECT_TRUE(solver.isAmbiguous(bounded));  // anything from 5 up
    solver.addConstraint(eq(bounded, 0, 250));
    EXPECT_FALSE(solver.isAmbiguous(bounded));  // the pull settles it at 5
    solver.addConstraint(eq(left + width, 200));
    EXPECT_FALSE(solver.isAmbiguous(left));
}

// Each case: the constraints, added in order, and which variables may still move in an equally good solution.
TEST(Solver, AVariableIsAmbiguousOnlyWhenAnEquallyGoodSolutionMovesIt) {
    // The variables are shared by all cases because the constraints in the table refer to them.
    // The cases stay independent since each one gets its own solver.
    Variable a("a"), b("b"), g("g"), x("x");
    struct Case {
        const char* name;
        std::vector<Constraint> constraints;
        std::vector<std::pair<Variable, bool>> ambiguous;
    };
    // In the tie, any split with a and b between 0 and 100 costs (100 − a) + (100 − b) = 100, so
    // both can move. Raising one pull to 251 makes its error count first, which leaves only a =
    // 100, b = 0.
    const Case cases[] = {
        {"two views share a width with no preference",
         {ge(a, 0), ge(b, 0), eq(a + b, 100)},
         {{a, true}, {b, true}}},
        {"a preference settles the share", {ge(a, 0), ge(b, 0), eq(a + b, 100), eq(a, 30, 250)}, {{a, false}, {b, false}}},
        {"equal pulls that cannot both hold leave a tie",
         {eq(a + b, 100), eq(a, 100, 250), eq(b, 100, 250)},
         {{a, true}, {b, true}}},
        {"a stronger pull breaks the tie",
         {eq(a + b, 100), eq(a, 100, 251), eq(b, 100, 250)},
         {{a, false}, {b, false}}},
        // Rows of a grid no shorter than their contents, whose heights add up to the grid's: every row
        // stands at its content's height although each row's slack costs nothing.
        {"rows at their contents' heights fill the grid",
         {ge(a, 20), ge(b, 30), eq(a + b, 50)},
         {{a, false}, {b, false}}},
        {"the same rows in a taller grid",
         {ge(a, 20), ge(b, 30), eq(a + b, 60)},
         {{a, true}, {b, true}}},
        // A baseline group inside a row: no lower than its content, no taller than its row.
        {"a group held between its content and a row of the same height",
         {ge(a, 20), ge(b, 30), eq(a + b, 50), ge(g, 20), le(g, a)},
         {{g, false}}},
        {"a group in a row taller than its content",
         {ge(a, 20), ge(b, 30), eq(a + b, 60), ge(g, 20), le(g, a), eq(a, 30, 250)},
         {{a, false}, {g, true}}},
        {"pinned between equal bounds", {ge(x, 5), le(x, 5)}, {{x, false}}},
        {"free above a lower bound", {ge(x, 5)}, {{x, true}}},
        {"free within a band", {ge(x, 5), le(x, 6)}, {{x, true}}},
        {"determined through another variable", {eq(a, 50), eq(a + x, 200)}, {{x, false}}},
        {"moving with another free variable", {eq(x - a, 10)}, {{x, true}, {a, true}}},
        {"mentioned by no constraint", {eq(a, 1)}, {{x, true}}},
    };
    for (const Case& c : cases) {
        Solver solver;
        for (const Constraint& constraint : c.constraints) solver.addConstraint(constraint);
        for (const auto& [variable, expected] : c.ambiguous)
            EXPECT_EQ(solver.isAmbiguous(variable), expected) << c.name << ": " << variable.name();
    }
}

// y is tied to x by y = x + 5, so the pin settles both. Removing it frees both although y's own
// constraint is still there: they can move together.
TEST(Solver, AVariableFreedByARemovedConstraintIsAmbiguousAgain) {
    Solver solver;
    Variable x("x"), y("y");
    Constraint pin = eq(x, 10);
    solver.addConstraint(pin);
    solver.addConstraint(eq(y, x + 5));
    EXPECT_FALSE(solver.isAmbiguous(x));
    EXPECT_FALSE(solver.isAmbiguous(y));
    solver.removeConstraint(pin);
    EXPECT_TRUE(solver.isAmbiguous(x));
    EXPECT_TRUE(solver.isAmbiguous(y));
}

namespace {

// Error of a soft constraint at the current values, and the per-priority totals of a constraint set.
double violation(const Constraint& c) {
    // The expression is evaluated at whatever the variables hold now, so the result belongs to the
    // solver that last called updateVariables.
    double v = c.expression().value();
    // The expression is lhs − rhs, so a "less or equal" is broken by a positive value and a
    // "greater or equal" by a negative one: ge(x, 10) at x = 7 evaluates to -3 and has an error of
    // 3.
    switch (c.relation()) {
    case Relation::lessThanOrEqual: return std::max(0.0, v);
    case Relation::greaterThanOrEqual: return std::max(0.0, -v);
    case Relation::equal: return std::fabs(v);
    }
    return 0;
}

// Required constraints are left out because they must hold outright. A level whose constraints are
// all satisfied still gets an entry of 0, so the same constraint set gives the same keys for every
// solution.
std::map<double, double> errorsByPriority(const std::vector<Constraint>& constraints) {
    std::map<double, double> totals;
    for (const Constraint& c : constraints)
        if (!c.strength().isRequired()) totals[c.strength().priority] += violation(c);
    return totals;
}

}  // namespace

// Random edits on a chain of spans: after every step the incremental solution must be as good, level by
// level, as a solution computed from scratch.
TEST(Solver, IncrementalChangesMatchAFreshSolve) {
    // The fixed seed lets a failing step be reproduced by running the test again.
    std::mt19937 random(7);
    const int count = 12;
    std::vector<Variable> x;
    for (int i = 0; i < count; ++i) x.emplace_back("x" + std::to_string(i));

    std::vector<Constraint> constraints;
    auto randomPriority = [&] {
        static const double levels[] = {250, 500, 750, 999};
        return levels[random() % 4];
    };
    // The required part is gaps of 0 to 19 between neighbours and the pin x0 = 0. It can always be
    // met by placing the later positions far enough out; the limit of 400 on the last one is soft
    // and may be broken.
    for (int i = 0; i + 1 < count; ++i) constraints.push_back(ge(x[i + 1], x[i] + double(random() % 20)));
    for (int i = 0; i < count; ++i) constraints.push_back(eq(x[i], double(random() % 300), randomPriority()));
    constraints.push_back(eq(x[0], 0));
    constraints.push_back(le(x[count - 1], 400, 600));

    Solver solver;
    for (const Constraint& c : constraints) solver.addConstraint(c);

    for (int step = 0; step < 200; ++step) {
        // A reference into the vector, so a replaced constraint below also replaces the entry, and
        // the list keeps matching what the solver holds. Draws whose action does not fit the
        // target change nothing, but the comparison still runs.
        Constraint& target = constraints[random() % constraints.size()];
        int action = random() % 3;
        if (action == 0 && !target.strength().isRequired()) {
            solver.setConstant(target, -double(random() % 400));
        } else if (action == 1 && target.relation() == Relation::greaterThanOrEqual) {
            // Moving a gap keeps the chain satisfiable: the gaps stay positive and x0 is the only pin.
            solver.setConstant(target, -double(random() % 30));
        } else if (action == 2 && !target.strength().isRequired()) {
            // A new priority takes a removal, a new constraint with the same expression and
            // relation, and an addition. The expression carries over the constant that earlier
            // steps may have set.
            solver.removeConstraint(target);
            target = Constraint(target.expression(), target.relation(), {randomPriority()});
            solver.addConstraint(target);
        }
        solver.updateVariables();
        for (const Constraint& c : constraints) {
            if (!c.strength().isRequired()) continue;
            ASSERT_TRUE(c.isSatisfied()) << "step " << step << ": " << c.description();
        }
        // Must be taken before the fresh solver publishes, since both write to the same variables
        // and the errors are computed from them.
        std::map<double, double> incremental = errorsByPriority(constraints);

        Solver fresh;
        for (const Constraint& c : constraints) fresh.addConstraint(c);
        fresh.updateVariables();
        std::map<double, double> scratch = errorsByPriority(constraints);
        // Errors are compared rather than positions, because two optimal solutions may place the
        // variables differently while costing the same at each level.
        for (auto [priority, error] : scratch) EXPECT_NEAR(incremental[priority], error, 1e-6) << "step " << step;
        // Puts the incremental solver's values back over those of the fresh one.
        solver.updateVariables();
    }
}

// Small random systems of gaps, bounds, sums and pulls, many of them degenerate: bounds that meet, sums that
// leave no room. The answer is checked against what it means: the variable moved a little either way by a
// required constraint, a fresh solve that keeps every priority level's error as low as before.
TEST(Solver, AmbiguityMatchesWhetherAnEquallyGoodSolutionMovesTheVariable) {
    std::mt19937 random(11);
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<Variable> v;
        for (int i = 0; i < 4; ++i) v.emplace_back("v" + std::to_string(i));
        std::vector<Constraint> constraints;
        const int count = 3 + int(random() % 5);
        for (int i = 0; i < count; ++i) {
            // p and q may be the same variable. A required p ≥ p + 10 is then impossible and gets
            // dropped below, while the sums constrain 2p.
            const Variable& p = v[random() % v.size()];
            const Variable& q = v[random() % v.size()];
            double k = double(random() % 3) * 10;
            // About one constraint in three is soft, at 250 or 251, so ties within a level and
            // precedence between two close levels both come up.
            double priority = random() % 3 == 0 ? 250 + double(random() % 2) : Strength::required;
            switch (random() % 4) {
            case 0: constraints.push_back(ge(p, q + k, priority)); break;
            case 1: constraints.push_back(le(p + q, k + 20, priority)); break;
            case 2: constraints.push_back(eq(p + q, k + 20, priority)); break;
            default: constraints.push_back(ge(p, k, priority)); break;
            }
        }
        Solver solver;
        std::string system;
        // The iterator advances only after a success; erase already returns the next element. What
        // remains is exactly what the solver accepted, which matters because the fresh solvers
        // below add the same list without expecting errors.
        for (auto it = constraints.begin(); it != constraints.end();) {
            try {
                solver.addConstraint(*it);
                system += it->description() + "; ";
                ++it;
            } catch (const SolverError&) {
                it = constraints.erase(it);
            }
        }
        solver.updateVariables();
        // Copied before the probes, whose solves overwrite the variables.
        const std::map<double, double> best = errorsByPriority(constraints);

        for (const Variable& variable : v) {
            const double value = variable.value();
            bool movable = false;
            // Both directions are needed: a variable resting on a lower bound with nothing above
            // it can only move up. The step is far larger than the 1e-7 allowed below, so a move
            // away from a satisfied pull shows up as an error of 1e-3.
            for (double delta : {1e-3, -1e-3}) {
                Solver fresh;
                for (const Constraint& c : constraints) fresh.addConstraint(c);
                try {
                    // The probe is required, so a refusal means that no permitted solution has the
                    // variable at this value, and that direction counts as not movable.
                    fresh.addConstraint(eq(variable, value + delta));
                } catch (const SolverError&) {
                    continue;
                }
                fresh.updateVariables();
                bool asGood = true;
                for (auto [priority, error] : errorsByPriority(constraints)) {
                    auto level = best.find(priority);
                    // It is enough to look for a level that got worse. The reference is optimal
                    // from the highest level down, so a different set of errors must first differ
                    // by a rise; with no rise at any level the solution is equally good.
                    if (error > (level == best.end() ? 0 : level->second) + 1e-7) asGood = false;
                }
                movable = movable || asGood;
            }
            // The probes left their own values in the variables. The next round reads its starting
            // value from them, so this solver's solution has to be written back first.
            solver.updateVariables();
            EXPECT_EQ(solver.isAmbiguous(variable), movable) << "trial " << trial << ", " << variable.name() << " = "
                                                             << value << " in " << system;
        }
    }
}

// Positions along a chain, p[i + 1] == p[i] + gap[i], as a stack of views gives them, its links added front
// to back, back to front and from the middle out; each gap is pulled to a length by a weaker constraint and
// the first position is pinned. Each position is the sum of the lengths before it, however the chain was
// built, through a bound across the chain that holds and a pull on its end that gives way, a length changed
// in the middle, a link taken out (the far part then follows the pull on the end) and put back, and a
// redundant equality across the whole chain.
TEST(Solver, LongChainsHoldTheSumsOfTheirLinksWhicheverWayTheyAreBuilt) {
    constexpr int count = 400;
    constexpr int middle = count / 2;
    enum class Order { frontToBack, backToFront, middleOut };
    for (Order order : {Order::frontToBack, Order::backToFront, Order::middleOut}) {
        SCOPED_TRACE("order " + std::to_string(int(order)));
        std::vector<Variable> p(count + 1), gap(count);
        std::vector<double> length(count);
        std::vector<Constraint> links, lengths;
        for (int i = 0; i < count; ++i) {
            // Lengths run from 10 to 16 in whole numbers, so neighbouring links mostly differ and
            // the sums are exact in a double.
            length[i] = 10 + i % 7;
            links.push_back(eq(p[i + 1], p[i] + gap[i]));
            lengths.push_back(eq(gap[i], length[i], 500));
        }
        std::vector<int> sequence;
        for (int step = 0; step < count; ++step) {
            switch (order) {
            case Order::frontToBack: sequence.push_back(step); break;
            case Order::backToFront: sequence.push_back(count - 1 - step); break;
            // Alternates around the middle: steps 0, 1, 2, 3 give links 200, 199, 201, 198, and
            // the last step, 399, gives link 0, so each link is used once.
            case Order::middleOut: sequence.push_back(middle + (step % 2 ? -(step + 1) / 2 : step / 2)); break;
            }
        }

        Solver solver;
        // The links go in while no position or length is fixed yet, so the order in which they are
        // added is all that differs between the three runs.
        for (int i : sequence) solver.addConstraint(links[i]);
        solver.addConstraint(eq(p[0], 0));
        for (const Constraint& c : lengths) solver.addConstraint(c);
        // Without the link after `cut`, the positions after it end at 0, where the pull on the end puts them.
        auto expectSums = [&](const std::string& stage, int cut) {
            solver.updateVariables();
            std::vector<double> expected(count + 1, 0);
            for (int i = 0; i < cut; ++i) expected[i + 1] = expected[i] + length[i];
            // Positions beyond the cut are computed backwards from the end at 0, so they are
            // negative: p[399] is -length[399]. When cut equals count this loop does not run, and
            // the whole chain is summed from the front.
            for (int i = count - 1; i > cut; --i) expected[i] = expected[i + 1] - length[i];
            // A failed ASSERT leaves only this lambda, so the later stages still run after one has
            // failed.
            for (int i = 0; i <= count; ++i) ASSERT_NEAR(p[i].value(), expected[i], 1e-6) << stage << ", p" << i;
        };
        expectSums("built", count);

        double total = 0;
        for (double l : length) total += l;
        solver.addConstraint(le(p[count], total + 1));
        // The bound leaves a margin of 1 and changes nothing. The pull to 0 gives way because
        // shortening the chain by any amount costs at least as much at level 500 as it gains at
        // 250.
        solver.addConstraint(eq(p[count], 0, 250));
        expectSums("bound and pull on the end", count);

        length[middle] -= 3;
        // The expected length and the constraint's constant change together: link 200 goes from 14
        // to 11, the constant becomes -11, and each position after it moves back by 3.
        solver.setConstant(lengths[middle], -length[middle]);
        expectSums("shorter link", count);

        solver.removeConstraint(links[middle]);
        expectSums("link taken out", middle);
        // The far part has lost its connection to the pin, but the weak pull on the end still
        // settles it, so its first position is not free.
        EXPECT_FALSE(solver.isAmbiguous(p[middle + 1]));
        solver.addConstraint(links[middle]);
        expectSums("link put back", count);

        // total was summed before the link was shortened, so total − 3 is the current length of
        // the chain. The equality agrees with the solution and must be accepted although it adds
        // nothing.
        solver.addConstraint(eq(p[count], p[0] + (total - 3)));
        expectSums("redundant equality", count);
        EXPECT_FALSE(solver.isAmbiguous(p[count]));
    }
}

// A list of rows as a stack of views makes it: each row's top on the bottom of the one above, its width the
// list's, a label inside it whose height the row follows, the list as high as its rows. Rows leave (their
// constraints taken out) and come back in a seeded order; every variable that a fresh solve of the same
// constraints fixes has the fresh value, whatever references between the rows the changes left behind.
TEST(Solver, ListsOfRowsMatchAFreshSolveAsRowsLeaveAndComeBack) {
    constexpr int count = 60;
    struct Box {
        Variable left, top, width, height;
        Expression bottom() const { return Expression(top) + height; }
    };
    Box list;
    std::vector<Box> rows(count), labels(count);
    // The height's pull to 0 is the weakest of all, so it decides only what the rows leave open.
    std::vector<Constraint> fixed = {eq(list.left, 0), eq(list.top, 0), eq(list.width, 300), eq(list.height, 0, 50)};
    std::vector<std::vector<Constraint>> perRow(count);
    for (int r = 0; r < count; ++r) {
        const Box& row = rows[r];
        const Box& label = labels[r];
        // A row is as high as its label plus 4 above and 4 below: 17 to 19 gives 25 to 27. The
        // pull to 0 presses the height down onto that minimum. The label would like 300 − 16 = 284
        // in width, but its required limit of 200 to 249 wins.
        perRow[r] = {
            eq(row.top, r == 0 ? Expression(list.top) : rows[r - 1].bottom()),
            eq(row.left, list.left),
            eq(row.width, list.width),
            eq(label.left, Expression(row.left) + 8),
            eq(label.width, Expression(row.width) - 16, 750),
            le(label.width, 200 + r % 50),
            eq(label.top, Expression(row.top) + 4),
            eq(label.height, 17 + r % 3, 500),
            ge(row.height, label.bottom() - row.top + 4),
            eq(row.height, 0, 250),
        };
    }
    // Kept among the fixed constraints, so it stays when the last row is out; that row's bottom is
    // then free and the list's height follows its weak pull.
    fixed.push_back(eq(list.bottom(), rows.back().bottom()));

    std::vector<Variable> all = {list.left, list.top, list.width, list.height};
    for (const std::vector<Box>* boxes : {&rows, &labels})
        for (const Box& box : *boxes)
            for (const Variable& v : {box.left, box.top, box.width, box.height}) all.push_back(v);

    Solver solver;
    for (const Constraint& c : fixed) solver.addConstraint(c);
    for (const auto& constraints : perRow)
        for (const Constraint& c : constraints) solver.addConstraint(c);
    // Mirrors which rows' constraints the incremental solver holds, so the fresh solver can be
    // given the same set.
    std::vector<bool> present(count, true);

    auto expectFreshValues = [&](const std::string& stage) {
        Solver fresh;
        for (const Constraint& c : fixed) fresh.addConstraint(c);
        for (int r = 0; r < count; ++r)
            if (present[r])
                for (const Constraint& c : perRow[r]) fresh.addConstraint(c);
        fresh.updateVariables();
        std::vector<double> expected;
        // Copied out before the incremental solver publishes, since both solvers write to the same
        // variables.
        for (const Variable& v : all) expected.push_back(v.value());
        solver.updateVariables();
        for (std::size_t i = 0; i < all.size(); ++i) {
            // A variable that can move without cost may rightly differ between the two solvers.
            // This happens around a missing row: the row below still refers to its bottom, which
            // its own constraints no longer fix.
            if (fresh.isAmbiguous(all[i])) continue;
            ASSERT_NEAR(all[i].value(), expected[i], 1e-6) << stage << ", variable " << i;
        }
    };
    expectFreshValues("built");
    // The three row heights come up equally often, 20 times each in 60 rows: 78 × 20 = 1560.
    EXPECT_DOUBLE_EQ(list.height.value(), (25 + 26 + 27) * count / 3);

    std::mt19937 random(5);
    for (int step = 0; step < 40; ++step) {
        int r = static_cast<int>(random() % count);
        if (present[r]) {
            // Only the row's own ten constraints leave, last added first, while its neighbours
            // keep theirs. They return in forward order, so the solver's internal state can differ
            // from that of a fresh build.
            for (auto it = perRow[r].rbegin(); it != perRow[r].rend(); ++it) solver.removeConstraint(*it);
        } else {
            for (const Constraint& c : perRow[r]) solver.addConstraint(c);
        }
        // Has to be updated before the comparison, which builds the fresh solver from it.
        present[r] = !present[r];
        expectFreshValues("step " + std::to_string(step) + (present[r] ? ", row back " : ", row out ") + std::to_string(r));
    }
}
