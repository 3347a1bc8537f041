// A 10,000-paragraph document in a base text-stack view inside a 600 × 800 scroll view: each step scrolls the
// clip view down by 40 points, then runs a layout pass over the viewport bounds the view computes and fits the
// frame, in milliseconds a step, with verbose log lines off. Run with QT_QPA_PLATFORM=offscreen.

#include "vynTextUI/TextKit2/TextView/CBaseTextStackTextView.h"

#include "AppKitQt/NSScrollView.h"
#include "vynRuntime/Logger.h"

#include <QApplication>

#include "ParagraphDocument.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int paragraphCount = 10000;

// Lays out what its viewport bounds cover, as the views above the base do.
class ViewportView : public qo::CBaseTextStackTextView {
public:
    using CBaseTextStackTextView::CBaseTextStackTextView;
    CGRect _handleViewportGetBounds(NSTextViewportLayoutController&) override { return _viewportBounds(); }
    void _handleViewportConfigureFragment(NSTextViewportLayoutController&, const std::shared_ptr<NSTextLayoutFragment>&) override
    {
        ++fragments;
    }
    long fragments = 0;
};

void scrollStep(benchmark::State& state)
{
    NSScrollView scrollView(CGRect(0, 0, 600, 800));
    scrollView.setHasVerticalScroller(false);
    auto* view = new ViewportView(CGRect(0, 0, 600, 800));
    view->_textStack()->textStorage->replaceCharactersInRange({0, 0}, paragraphDocument(paragraphCount));
    scrollView.setDocumentView(view);
    view->_textStack()->textLayoutManager->textViewportLayoutController().setDelegate(view);
    view->_performLayout(qo::TextStackDocumentViewLayoutOrigin::manual);
    view->fragments = 0;
    CGFloat y = 0;
    for (auto _ : state) {
        y += 40;
        if (y + 800 > view->frame().size.height) y = 0;
        scrollView.contentView()->scrollToPoint({0, y});
        view->setPreparedContentRect(CGRect::zero());
        view->_performLayout(qo::TextStackDocumentViewLayoutOrigin::clipViewBoundsChange);
    }
    state.counters["fragmentsPerStep"] = double(view->fragments) / double(state.iterations());
}

}  // namespace

BENCHMARK(scrollStep)->Unit(benchmark::kMillisecond)->Iterations(500);

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The view's verbose lines are made but not written.
    qo::Logger::setGlobalLevel(qo::LogLevel::info);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
