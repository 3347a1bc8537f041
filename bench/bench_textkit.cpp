// A 10,000-paragraph document in a content storage and layout manager, 600 points wide: laying out the fragments
// of an 800-point viewport from the top, doing so again after one edit in the viewport, and a viewport pass of
// the viewport controller after each 40-point scroll step, in milliseconds a pass. Run with
// QT_QPA_PLATFORM=offscreen.

#include "TextKit/NSTextLayoutManager.h"

#include <QGuiApplication>

#include "ParagraphDocument.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int paragraphCount = 10000;
constexpr CGFloat viewportHeight = 800;

struct Stack {
    Stack()
    {
        content->textStorage()->replaceCharactersInRange({0, 0}, paragraphDocument(paragraphCount));
        content->addTextLayoutManager(layoutManager);
        layoutManager->setTextContainer(std::make_shared<NSTextContainer>(CGSize(600, NSTextContainerLargestSize)));
    }

    // The fragments that meet the viewport, laid out.
    int layOutViewport()
    {
        int count = 0;
        layoutManager->enumerateTextLayoutFragmentsFromLocation(
            std::nullopt, NSTextLayoutFragmentEnumerationOptions::ensuresLayout, [&](const auto& fragment) {
                ++count;
                return fragment->layoutFragmentFrame().maxY() < viewportHeight;
            });
        return count;
    }

    std::shared_ptr<NSTextContentStorage> content = std::make_shared<NSTextContentStorage>();
    std::shared_ptr<NSTextLayoutManager> layoutManager = std::make_shared<NSTextLayoutManager>();
};

void viewportLayout(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Stack stack;
        state.ResumeTiming();
        benchmark::DoNotOptimize(stack.layOutViewport());
    }
}

void relayoutAfterEdit(benchmark::State& state)
{
    Stack stack;
    stack.layOutViewport();
    for (auto _ : state) {
        stack.content->performEditingTransaction(
            [&] { stack.content->textStorage()->replaceCharactersInRange({200, 0}, "typed "); });
        benchmark::DoNotOptimize(stack.layOutViewport());
    }
}

// A viewport that moves down by a scroll step before each pass.
class ScrollingViewport : public NSTextViewportLayoutControllerDelegate {
public:
    CGRect viewportBoundsForTextViewportLayoutController(NSTextViewportLayoutController&) override
    {
        return CGRect(0, top, 600, viewportHeight);
    }
    void textViewportLayoutControllerConfigureRenderingSurfaceForTextLayoutFragment(
        NSTextViewportLayoutController&, const std::shared_ptr<NSTextLayoutFragment>&) override
    {
        ++fragments;
    }
    CGFloat top = 0;
    long fragments = 0;
};

void scrollStep(benchmark::State& state)
{
    Stack stack;
    ScrollingViewport viewport;
    auto& controller = stack.layoutManager->textViewportLayoutController();
    controller.setDelegate(&viewport);
    const CGFloat height = stack.layoutManager->usageHeight();
    for (auto _ : state) {
        viewport.top += 40;
        if (viewport.top + viewportHeight > height) viewport.top = 0;
        controller.layoutViewport();
    }
    state.counters["fragmentsPerPass"] = double(viewport.fragments) / double(state.iterations());
}

}  // namespace

BENCHMARK(viewportLayout)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(relayoutAfterEdit)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(scrollStep)->Unit(benchmark::kMillisecond)->Iterations(500);

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
