// Two windows. One of strips, each a row of labels with intrinsic sizes laid out by visual formats; about 16
// views per strip, so 20 strips make some 340 views and 1700 constraints. Apart from the first layout, every
// case changes the solved engine in place. The other a list of N rows in a scroll view, each row as a report
// of problems shows one: stacks of an image and a label with a separator below, the stacks' constraints
// written as a stack view makes them; its fitting size plus first layout, and a live resize.

#include "Layout/TestLayoutView.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int labelsPerStrip = 15;

struct Window {
    explicit Window(int strips) {
        root = &tree.root("window", CGRect(0, 0, 1600, 900));
        std::map<std::string, LayoutView*> column;
        std::string vertical = "V:|-8-";
        for (int s = 0; s < strips; ++s) {
            TestLayoutView& strip = tree.add("strip" + std::to_string(s), *root);
            std::string name = "s" + std::to_string(s);
            column[name] = &strip;
            vertical += "[" + name + "]-";
            NSLayoutConstraint::activateConstraints(visual("|-[s]-|", {{"s", &strip}}));

            std::map<std::string, LayoutView*> row;
            std::string horizontal = "|-10-";
            for (int l = 0; l < labelsPerStrip; ++l) {
                TestLayoutView& label = tree.add("label" + std::to_string(s) + "_" + std::to_string(l), strip);
                label.intrinsicSize = {40.0 + (l * 7) % 30, 17};
                std::string key = "l" + std::to_string(l);
                row[key] = &label;
                horizontal += "[" + key + "]-" + (l + 1 < labelsPerStrip ? "" : "(>=10)-");
                NSLayoutConstraint::activateConstraints(visual("V:|-(>=2)-[l]-(>=2)-|", {{"l", &label}}));
                NSLayoutConstraint::activateConstraints(
                    {label.centerYAnchor().constraintEqualToAnchor(strip.centerYAnchor())});
            }
            NSLayoutConstraint::activateConstraints(visual(horizontal + "|", row));
            if (s == strips / 2) middleGap = strip.constraints().back();
        }
        NSLayoutConstraint::activateConstraints(visual(vertical + "(>=8)-|", column));
    }

    ViewTree tree;
    TestLayoutView* root = nullptr;
    std::shared_ptr<NSLayoutConstraint> middleGap;
};

void firstLayout(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        window->root->layoutSubtreeIfNeeded();
        benchmark::DoNotOptimize(window->root->subviews().back()->frame());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void resize(benchmark::State& state) {
    Window window(static_cast<int>(state.range(0)));
    window.root->layoutSubtreeIfNeeded();
    CGFloat width = 1600;
    for (auto _ : state) {
        width = width == 1600 ? 1400 : 1600;
        window.root->setFrame(CGRect(0, 0, width, 900));
        window.root->layoutSubtreeIfNeeded();
        benchmark::DoNotOptimize(window.root->subviews().back()->frame());
    }
}

void constantChange(benchmark::State& state) {
    Window window(static_cast<int>(state.range(0)));
    window.root->layoutSubtreeIfNeeded();
    CGFloat gap = 10;
    for (auto _ : state) {
        gap = gap == 10 ? 30 : 10;
        window.middleGap->setConstant(gap);
        window.root->layoutSubtreeIfNeeded();
        benchmark::DoNotOptimize(window.root->subviews().back()->frame());
    }
}

// A strip leaves the window and comes back, as rows of a list do.
void reattach(benchmark::State& state) {
    Window window(static_cast<int>(state.range(0)));
    window.root->layoutSubtreeIfNeeded();
    auto& strip = static_cast<TestLayoutView&>(*window.root->subviews().back());
    TestLayoutView& label = static_cast<TestLayoutView&>(*strip.subviews().front());
    for (auto _ : state) {
        label.removeFromSuperview();
        window.root->layoutSubtreeIfNeeded();
        strip.insertSubview(label, 0);
        window.root->layoutSubtreeIfNeeded();
        benchmark::DoNotOptimize(label.frame());
    }
}


// Constraints as a filling stack view makes them: along the stack from edge to edge with the spacing between,
// and across it either from edge to edge ("width") or centred within the edges, drawn to the stack's size.
void stack(LayoutView& stackView, const std::vector<LayoutView*>& views, bool vertical, CGFloat spacing, bool spans) {
    using Attribute = NSLayoutConstraint::Attribute;
    using Relation = NSLayoutConstraint::Relation;
    NSLayoutConstraint::List made;
    auto relate = [&](LayoutItem& a, Attribute aa, Relation relation, LayoutItem* b, Attribute ba, CGFloat constant,
                      float priority = 1000) {
        auto constraint = NSLayoutConstraint::constraintWithItem(&a, aa, relation, b, ba, 1, constant);
        if (priority < 1000) constraint->setPriority(NSLayoutConstraint::Priority(priority));
        made.push_back(constraint);
    };
    const Attribute start = vertical ? Attribute::top : Attribute::leading;
    const Attribute end = vertical ? Attribute::bottom : Attribute::trailing;
    const Attribute crossStart = vertical ? Attribute::leading : Attribute::top;
    const Attribute crossEnd = vertical ? Attribute::trailing : Attribute::bottom;
    const Attribute crossCentre = vertical ? Attribute::centerX : Attribute::centerY;
    const Attribute crossSize = vertical ? Attribute::width : Attribute::height;
    relate(*views.front(), start, Relation::equal, &stackView, start, 0);
    relate(*views.back(), end, Relation::equal, &stackView, end, 0);
    for (std::size_t i = 0; i + 1 < views.size(); ++i)
        relate(*views[i + 1], start, Relation::equal, views[i], end, spacing);
    for (LayoutView* view : views) {
        if (spans) {
            relate(*view, crossStart, Relation::equal, &stackView, crossStart, 0);
            relate(*view, crossEnd, Relation::equal, &stackView, crossEnd, 0);
            continue;
        }
        relate(*view, crossCentre, Relation::equal, &stackView, crossCentre, 0);
        relate(*view, crossStart, Relation::greaterThanOrEqual, &stackView, crossStart, 0);
        relate(*view, crossEnd, Relation::lessThanOrEqual, &stackView, crossEnd, 0);
        relate(*view, crossSize, Relation::equal, &stackView, crossSize, 0, 249.5F);
    }
    relate(stackView, crossSize, Relation::equal, nullptr, Attribute::notAnAttribute, 0, 2);
    NSLayoutConstraint::activateConstraints(made);
}

void pin(LayoutView& view, LayoutView& container, CGFloat inset) {
    NSLayoutConstraint::activateConstraints({
        view.leadingAnchor().constraintEqualToAnchor(container.leadingAnchor(), inset),
        view.trailingAnchor().constraintEqualToAnchor(container.trailingAnchor(), -inset),
        view.topAnchor().constraintEqualToAnchor(container.topAnchor(), inset),
        view.bottomAnchor().constraintEqualToAnchor(container.bottomAnchor(), -inset),
    });
}

// A 500 × 320 window: a title, a list of `rows` rows in a scroll view at least 120 high, and a footer.
struct RowsWindow {
    explicit RowsWindow(int rows) {
        root = &tree.root("window", CGRect(0, 0, 500, 320));
        TestLayoutView& column = tree.add("column", *root);
        TestLayoutView& title = tree.add("title", column);
        title.intrinsicSize = {380, 17};
        TestLayoutView& scroll = tree.add("scroll", column);
        TestLayoutView& footer = tree.add("footer", column);
        footer.intrinsicSize = {200, 21};
        pin(column, *root, 10);
        stack(column, {&title, &scroll, &footer}, true, 8, true);
        NSLayoutConstraint::activateConstraints({scroll.heightAnchor().constraintGreaterThanOrEqualToConstant(120)});

        TestLayoutView& clip = tree.root("clip", CGRect());
        clip.flipped = true;
        clip.setAutoresizingMask(LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height);
        scroll.addSubview(clip);
        list = &tree.add("list", clip);
        NSLayoutConstraint::activateConstraints({
            list->leadingAnchor().constraintEqualToAnchor(clip.leadingAnchor()),
            list->trailingAnchor().constraintEqualToAnchor(clip.trailingAnchor()),
            list->topAnchor().constraintEqualToAnchor(clip.topAnchor()),
        });

        std::vector<LayoutView*> rowViews;
        for (int r = 0; r < rows; ++r) {
            std::string n = std::to_string(r);
            TestLayoutView& row = tree.add("row" + n, *list);
            TestLayoutView& rowColumn = tree.add("rowColumn" + n, row);
            TestLayoutView& content = tree.add("content" + n, rowColumn);
            TestLayoutView& separator = tree.add("separator" + n, rowColumn);
            separator.intrinsicSize = {LayoutView::noIntrinsicMetric, 1};
            TestLayoutView& line = tree.add("line" + n, content);
            TestLayoutView& image = tree.add("image" + n, line);
            image.intrinsicSize = {16, 16};
            image.setContentCompressionResistancePriority(NSLayoutConstraint::Priority::required,
                                                          NSLayoutConstraint::Orientation::horizontal);
            image.setContentCompressionResistancePriority(NSLayoutConstraint::Priority::required,
                                                          NSLayoutConstraint::Orientation::vertical);
            image.setContentHuggingPriority(NSLayoutConstraint::Priority(249), NSLayoutConstraint::Orientation::vertical);
            TestLayoutView& label = tree.add("label" + n, line);
            label.intrinsicSize = {300.0 + (r * 37) % 200, 17};
            label.setContentCompressionResistancePriority(NSLayoutConstraint::Priority(249),
                                                          NSLayoutConstraint::Orientation::horizontal);
            label.setContentHuggingPriority(NSLayoutConstraint::Priority(249), NSLayoutConstraint::Orientation::horizontal);
            stack(line, {&image, &label}, false, 9, false);
            stack(rowColumn, {&content, &separator}, true, 0, true);
            pin(line, content, 8);
            pin(rowColumn, row, 0);
            rowViews.push_back(&row);
        }
        stack(*list, rowViews, true, 0, true);
    }

    ViewTree tree;
    TestLayoutView* root = nullptr;
    TestLayoutView* list = nullptr;
};

void rowsFittingAndFirstLayout(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<RowsWindow>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        CGSize fitting = window->root->fittingSize();
        window->root->setFrame(CGRect(0, 0, std::max<CGFloat>(500, fitting.width), std::max<CGFloat>(320, fitting.height)));
        window->root->layoutSubtreeIfNeeded();
        benchmark::DoNotOptimize(window->list->subviews().back()->frame());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void rowsResize(benchmark::State& state) {
    RowsWindow window(static_cast<int>(state.range(0)));
    window.root->layoutSubtreeIfNeeded();
    CGFloat width = 500;
    for (auto _ : state) {
        width = width == 500 ? 540 : 500;
        window.root->setFrame(CGRect(0, 0, width, 320 + width - 500));
        window.root->layoutSubtreeIfNeeded();
        benchmark::DoNotOptimize(window.list->subviews().back()->frame());
    }
}

}  // namespace

BENCHMARK(firstLayout)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(resize)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(constantChange)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(reattach)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(rowsFittingAndFirstLayout)->Arg(100)->Arg(500)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(rowsResize)->Arg(1000)->Unit(benchmark::kMillisecond);
