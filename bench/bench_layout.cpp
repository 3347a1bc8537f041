// A window of strips, each a row of labels with intrinsic sizes laid out by visual formats; about 16 views
// per strip, so 20 strips make some 340 views and 1700 constraints. Apart from the first layout, every case
// changes the solved engine in place.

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

}  // namespace

BENCHMARK(firstLayout)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(resize)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(constantChange)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(reattach)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);
