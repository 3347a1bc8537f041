// The layout solver alone, on a tableau shaped like a list of N rows: each row a box holding an image and a
// label side by side, chained top to bottom by required equalities, their widths tied to the list's, with
// low-priority hugging and compression of the label, and the list pulled towards nothing, as a fitting size
// pulls it, or held at a width as a window holds it. Solving it from nothing; taking one row's constraints out and putting them back; a live resize
// through edit variables; and asking whether the first rows' variables are ambiguous.

#include "LayoutSolver/Solver.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace LayoutSolver;

struct Box {
    explicit Box(const std::string& name)
        : left(name + ".left"), top(name + ".top"), width(name + ".width"), height(name + ".height") {}
    Expression right() const { return Expression(left) + width; }
    Expression bottom() const { return Expression(top) + height; }
    Expression centerY() const { return Expression(top) + 0.5 * height; }
    Variable left, top, width, height;
};

Constraint required(const Expression& lhs, Relation relation, const Expression& rhs) {
    return Constraint::relating(lhs, relation, rhs);
}

Constraint soft(const Expression& lhs, Relation relation, const Expression& rhs, double priority) {
    return Constraint::relating(lhs, relation, rhs, {priority});
}

struct Rows {
    explicit Rows(int count, bool fitting) : list("list") {
        add(required(list.left, Relation::equal, 0));
        add(required(list.top, Relation::equal, 0));
        if (fitting) {
            add(soft(list.width, Relation::equal, 0, 50));
        } else {
            solver.addEditVariable(list.width, Strength{});
            solver.suggestValue(list.width, 500);
        }
        add(soft(list.height, Relation::equal, 0, 50));
        rows.reserve(static_cast<std::size_t>(count));
        for (int r = 0; r < count; ++r) {
            rows.push_back(std::make_unique<Row>(r));
            for (const Constraint& constraint : rowConstraints(r)) add(constraint, *rows.back());
        }
        add(required(list.bottom(), Relation::equal, rows.back()->box.bottom()));
    }

    struct Row {
        explicit Row(int r)
            : box("row" + std::to_string(r)), image("image" + std::to_string(r)), label("label" + std::to_string(r)),
              labelWidth(300.0 + (r * 37) % 200) {}
        Box box, image, label;
        double labelWidth;
        std::vector<Constraint> constraints;
    };

    std::vector<Constraint> rowConstraints(int r) const {
        const Row& row = *rows[static_cast<std::size_t>(r)];
        const Box& b = row.box;
        const Expression above = r == 0 ? Expression(list.top) : rows[static_cast<std::size_t>(r) - 1]->box.bottom();
        std::vector<Constraint> made = {
            required(b.top, Relation::equal, above),
            required(b.left, Relation::equal, list.left),
            required(b.width, Relation::equal, list.width),
            // The image: fixed in size, its left edge inset, centred on the label.
            required(row.image.left, Relation::equal, Expression(b.left) + 8),
            required(row.image.width, Relation::greaterThanOrEqual, 16),
            soft(row.image.width, Relation::lessThanOrEqual, 16, 250),
            required(row.image.height, Relation::greaterThanOrEqual, 16),
            soft(row.image.height, Relation::lessThanOrEqual, 16, 249),
            required(row.image.top, Relation::greaterThanOrEqual, Expression(b.top) + 8),
            required(row.image.centerY(), Relation::equal, row.label.centerY()),
            // The label: after the image, inside the row, its text hugging and resisting compression weakly.
            required(row.label.left, Relation::equal, row.image.right() + 9),
            required(row.label.right(), Relation::lessThanOrEqual, b.right() - 8),
            soft(row.label.right(), Relation::equal, b.right() - 8, 249.5),
            soft(row.label.width, Relation::greaterThanOrEqual, row.labelWidth, 249),
            soft(row.label.width, Relation::lessThanOrEqual, row.labelWidth, 249),
            required(row.label.height, Relation::greaterThanOrEqual, 17),
            soft(row.label.height, Relation::lessThanOrEqual, 17, 250),
            required(row.label.top, Relation::greaterThanOrEqual, Expression(b.top) + 8),
            required(b.bottom(), Relation::greaterThanOrEqual, row.label.bottom() + 8),
            required(b.bottom(), Relation::greaterThanOrEqual, row.image.bottom() + 8),
            soft(b.height, Relation::equal, 0, 50),
        };
        return made;
    }

    void add(const Constraint& constraint) { solver.addConstraint(constraint); }
    void add(const Constraint& constraint, Row& row) {
        solver.addConstraint(constraint);
        row.constraints.push_back(constraint);
    }

    Solver solver;
    Box list;
    std::vector<std::unique_ptr<Row>> rows;
};

void solveFromNothing(benchmark::State& state) {
    for (auto _ : state) {
        Rows rows(static_cast<int>(state.range(0)), true);
        rows.solver.updateVariables();
        benchmark::DoNotOptimize(rows.list.height.value());
        state.PauseTiming();
        {
            Rows discarded = std::move(rows);
        }
        state.ResumeTiming();
    }
}

// The middle row's own constraints leave and come back; the rows below it follow.
void rowOutAndIn(benchmark::State& state) {
    Rows rows(static_cast<int>(state.range(0)), false);
    rows.solver.updateVariables();
    Rows::Row& middle = *rows.rows[rows.rows.size() / 2];
    for (auto _ : state) {
        for (auto it = middle.constraints.rbegin(); it != middle.constraints.rend(); ++it)
            rows.solver.removeConstraint(*it);
        for (const Constraint& constraint : middle.constraints) rows.solver.addConstraint(constraint);
        rows.solver.updateVariables();
        benchmark::DoNotOptimize(rows.list.height.value());
    }
}

void resize(benchmark::State& state) {
    Rows rows(static_cast<int>(state.range(0)), false);
    rows.solver.updateVariables();
    double width = 500;
    for (auto _ : state) {
        width = width == 500 ? 540 : 500;
        rows.solver.suggestValue(rows.list.width, width);
        rows.solver.updateVariables();
        benchmark::DoNotOptimize(rows.list.height.value());
    }
}

void firstRowsAmbiguity(benchmark::State& state) {
    Rows rows(static_cast<int>(state.range(0)), false);
    rows.solver.updateVariables();
    for (auto _ : state) {
        int ambiguous = 0;
        for (std::size_t r = 0; r < 10; ++r)
            for (const Box* box : {&rows.rows[r]->box, &rows.rows[r]->image, &rows.rows[r]->label})
                for (const Variable* variable : {&box->left, &box->top, &box->width, &box->height})
                    ambiguous += rows.solver.isAmbiguous(*variable);
        benchmark::DoNotOptimize(ambiguous);
    }
}

}  // namespace

BENCHMARK(solveFromNothing)->Arg(100)->Arg(500)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(rowOutAndIn)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(resize)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(firstRowsAmbiguity)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
