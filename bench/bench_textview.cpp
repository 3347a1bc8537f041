// A 20,000-line XML text in a text view inside a scroll view, with 50,000 stored ranges (colours) and 50,000
// temporary ones (status marks that a delegate turns into backgrounds): setting them, the first paint and a
// scroll to the end, each in milliseconds. Run with QT_QPA_PLATFORM=offscreen.

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSTextView.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int lineCount = 20000;
constexpr int rangeCount = 50000;

NSString xmlText()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\n";
    for (int i = 2; i < lineCount - 1; ++i)
        text += "    <view id=\"v" + std::to_string(i) + "\" key=\"view\" contentMode=\"scaleToFill\"/>\n";
    text += "</document>\n";
    return NSString(text);
}

class Marks : public NSLayoutManagerDelegate {
public:
    std::optional<Attributes> layoutManagerShouldUseTemporaryAttributes(NSLayoutManager&, const Attributes& attributes,
                                                                        bool, NSInteger, NSRange*) override
    {
        if (!attributes.contains("qor-XMLIKH")) return attributes;
        return Attributes{{NSBackgroundColorAttributeName, background}};
    }
    NSColor::Ptr background = NSColor::colorWithRed(1, 0.8, 0.8, 1);
};

struct Preview {
    Preview()
    {
        scrollView = std::make_unique<NSScrollView>(CGRect(0, 0, 800, 600));
        scrollView->setHasVerticalScroller(true);
        textView = new NSTextView(CGRect(CGPoint(), scrollView->contentSize()));
        textView->setEditable(false);
        scrollView->setDocumentView(textView);
        textView->layoutManager()->setDelegate(&marks);
    }

    // The text, then colours over the attribute values and marks over every other element, in text order.
    void set(const NSString& text)
    {
        NSTextStorage& storage = *textView->textStorage();
        NSLayoutManager& layoutManager = *textView->layoutManager();
        auto blue = NSColor::colorWithRed(0.1, 0.2, 0.8, 1);
        storage.beginEditing();
        storage.replaceCharactersInRange({0, storage.length()}, text);
        const NSInteger step = storage.length() / rangeCount;
        for (NSInteger i = 0; i < rangeCount; ++i)
            storage.addAttribute(NSForegroundColorAttributeName, blue, {i * step, step / 2});
        storage.endEditing();
        for (NSInteger i = 0; i < rangeCount; ++i) layoutManager.addTemporaryAttribute("qor-XMLIKH", 2, {i * step + step / 2, step / 3});
    }

    Marks marks;
    std::unique_ptr<NSScrollView> scrollView;
    NSTextView* textView;
};

void settingText(benchmark::State& state)
{
    NSString text = xmlText();
    for (auto _ : state) {
        state.PauseTiming();
        Preview preview;
        state.ResumeTiming();
        preview.set(text);
        benchmark::DoNotOptimize(preview.textView->frame());
    }
}

void firstPaint(benchmark::State& state)
{
    NSString text = xmlText();
    for (auto _ : state) {
        state.PauseTiming();
        Preview preview;
        preview.set(text);
        state.ResumeTiming();
        benchmark::DoNotOptimize(preview.scrollView->grab().toImage());
    }
}

void scrollToEnd(benchmark::State& state)
{
    NSString text = xmlText();
    for (auto _ : state) {
        state.PauseTiming();
        Preview preview;
        preview.set(text);
        preview.scrollView->grab();
        state.ResumeTiming();
        preview.textView->scrollRangeToVisible({preview.textView->textStorage()->length() - 1, 1});
        benchmark::DoNotOptimize(preview.scrollView->grab().toImage());
    }
}

}  // namespace

BENCHMARK(settingText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(firstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(scrollToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
