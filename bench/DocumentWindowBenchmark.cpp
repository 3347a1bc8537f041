// The document window over three storyboards, run offscreen: one of 3 MB made from a corpus document, that
// corpus document itself, and one of 1,000 small scenes that gives 1,000 files. Each run reloads the document
// (`process(force: true)`) and notes, in wall-clock time from the reload, the moments a person sees: (a) the
// window painted with the loading overlay, (b) the first Swift tab painted with its colours, (c) the visible XML
// painted with its colours, (d) the whole XML pane coloured (the end of its colouring); and (e) the longest
// single stretch the main thread stayed busy after (a), as the longest turn of the event loop, split into the
// longest turn up to (c), the conversion's, and the longest after (c); the turns after (d) that free what the old
// text left behind count in (e) too. (f) is the turn that read and converted the document, and (g) the longest
// turn after (a) other than (f), with the main thread's CPU time in it ("…_cpu_ms": on a loaded machine the turn
// also holds the time the thread waited for a core). The first open, into the fresh window, is reported apart (its counters start
// with "first_"): it has no old text to free. After it the loop runs on until the process is idle (no more than
// 5 ms of CPU in 250 ms): "first_idle_s" is the wall-clock time from the window's making to then and
// "first_idle_cpu_s" the CPU time the process spent in it, and "peak_rss_MB" the process's peak resident memory
// then. The process's figures are its own, whatever ran before in it: run one document per process
// (`--benchmark_filter=1000scenes`) for them. The benchmark's time is (d). The corpus document and the 3 MB one are
// also opened written on one line, their line breaks removed, as tools write documents: for them, and for the others,
// (h) is the longest turn of scrolling the XML pane ten times sideways and ten times down, each scroll followed by
// the turns up to the pane's next paint, with the most CPU time of the main thread in one ("…_cpu_ms"). Run with QT_QPA_PLATFORM=offscreen.

#include "OndrixAppUI/Application.h"
#include "OndrixAppUI/Document/DocumentWindowController.h"
#include "OndrixAppUI/Preview/FilesTabViewController.h"
#include "OndrixAppUI/Preview/Swift/SwiftPreviewView.h"
#include "OndrixAppUI/Preview/Xib/XibPreviewView.h"

#include "OndrixGenerate/SilentLogger.h"

#include "AppKitQt/NSAnimationContext.h"
#include "AppKitQt/NSClipView.h"
#include "AppKitQt/NSScrollView.h"
#include "Foundation/Bundle.h"
#include "Foundation/NSUserDefaults.h"
#include "vynRuntime/RuntimeInfo.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include "OffscreenApplication.h"
#include "SceneStoryboard.h"
#include "ScaledStoryboard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <time.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Kind = ondrix::DocumentProcessingModel::PresentationEvent::Kind;

const std::string corpusPath = "rxhanson+Rectangle/Rectangle_Base.lproj_Main.storyboard";

// Notes when its storage's characters were last replaced.
class EditClock : public NSTextStorageObserver {
public:
    void setTextStorage(NSTextStorage*) override {}
    void processEditingForTextStorage(NSTextStorage&, NSTextStorageEditActions editMask, NSRange, NSInteger) override
    {
        if (unsigned(editMask) & unsigned(NSTextStorageEditActions::editedCharacters)) lastEdit = Clock::now();
    }
    std::optional<Clock::time_point> lastEdit;
};

bool isWithin(QObject* object, const QWidget* ancestor)
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

// The first paint of each watched view after a moment.
class PaintClock : public QObject {
public:
    std::optional<Clock::time_point> overlay, swift, xml;
    // Every paint of the XML pane.
    std::size_t xmlPaints = 0;
    const QWidget* overlayView = nullptr;
    const QWidget* swiftView = nullptr;
    const QWidget* xmlView = nullptr;
    // Paints of the text views count once their text is the new one.
    const EditClock* swiftText = nullptr;
    const EditClock* xmlText = nullptr;
    // While the first Swift tab is not watched yet: its text view once it has text, else null.
    std::function<const QWidget*()> firstSwiftView;

    void reset() { overlay.reset(), swift.reset(), xml.reset(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        const auto now = Clock::now();
        if (!overlay && isWithin(watched, overlayView)) overlay = now;
        if (!swift && swiftText->lastEdit && isWithin(watched, swiftView)) swift = now;
        if (!swift && !swiftView && firstSwiftView && isWithin(watched, firstSwiftView())) swift = now;
        if (!xml && xmlText->lastEdit && isWithin(watched, xmlView)) xml = now;
        if (isWithin(watched, xmlView)) ++xmlPaints;
        return false;
    }
};

struct Figures {
    double overlay = 0, swift = 0, visibleXml = 0, wholeXml = 0, longestTurn = 0, longestTurnBeforeXml = 0,
           longestTurnAfterXml = 0, conversionTurn = 0, longestOtherTurn = 0, longestOtherTurnCpu = 0;
};

// The main thread's own CPU time, in seconds: on a loaded machine a turn also counts the time the thread waited.
double threadCpuSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// The process's CPU time, user and system, in seconds.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Runs the loop until a quarter of a second passes with no more than 5 ms of the process's CPU in it; the moment
// that quarter began.
Clock::time_point runUntilIdle()
{
    const auto deadline = Clock::now() + std::chrono::minutes(2);
    while (Clock::now() < deadline) {
        const auto start = Clock::now();
        const double cpu = cpuSeconds();
        QEventLoop loop;
        QTimer::singleShot(250, &loop, &QEventLoop::quit);
        loop.exec();
        if (cpuSeconds() - cpu <= 0.005) return start;
    }
    throw std::runtime_error("the process did not come to rest");
}

struct Window {
    std::shared_ptr<ondrix::DocumentWindowController> controller;
    std::shared_ptr<EditClock> swiftText = std::make_shared<EditClock>();
    std::shared_ptr<EditClock> xmlText = std::make_shared<EditClock>();
    PaintClock paints;
    std::size_t bytes = 0;
    std::size_t files = 0;
    Figures firstOpen;
    double firstIdle = 0, firstIdleCpu = 0, peakResident = 0;

    ondrix::DocumentViewController& document() const { return *controller->documentViewController(); }
};

bool isDone(ondrix::DocumentViewController& document)
{
    return document.model()->onPresentation().value().kind() != Kind::show;
}

// Turns of the event loop until the document is shown, every Swift tab loaded, and the XML pane wholly coloured
// and painted: how long each took, and whether the overlay had been painted by its end; and when the XML pane's
// colouring ended.
struct Turn {
    double seconds, cpuSeconds;
    bool afterOverlay, afterVisibleXml, converted;
};

std::vector<Turn> runUntilDone(Window& window, std::optional<Clock::time_point>* coloured = nullptr)
{
    const auto deadline = Clock::now() + std::chrono::minutes(2);
    std::vector<Turn> turns;
    ondrix::XibPreviewView& xml = window.document().xibPreviewView();
    ondrix::FilesTabViewController& tabs = window.document().filesTabViewController();
    auto xmlColoured = [&] { return isDone(window.document()) && !window.document().isXMLPending() && !xml.qor_isColouring(); };
    while (!xmlColoured() || tabs.isLoadingTabs() || (window.xmlText->lastEdit && !window.paints.xml) || xml.qor_isFreeing()) {
        if (Clock::now() > deadline) throw std::runtime_error("the document was not shown in time");
        const bool wasDone = isDone(window.document());
        const auto start = Clock::now();
        const double cpu = threadCpuSeconds();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const auto end = Clock::now();
        const double turnCpu = threadCpuSeconds() - cpu;
        // A turn with nothing to do, while a worker thread reads the XML, rests a millisecond: the figures count
        // the process's CPU, not this loop's.
        if (end - start < std::chrono::microseconds(50)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        turns.push_back({std::chrono::duration<double>(end - start).count(), turnCpu, bool(window.paints.overlay),
                         bool(window.paints.xml), !wasDone && isDone(window.document())});
        if (coloured && !*coloured && window.xmlText->lastEdit && xmlColoured())
            *coloured = end;
    }
    return turns;
}

// A moment never seen (an overlay that went before it was painted) counts as -1.
double seconds(Clock::time_point from, std::optional<Clock::time_point> to)
{
    return to ? std::chrono::duration<double>(*to - from).count() : -1;
}

// The figures of the turns from the start until the document is shown and its XML pane wholly coloured.
Figures measured(Window& shown, Clock::time_point start)
{
    Figures figures;
    // The turns from the one that painted the overlay on; all of them while it was never painted.
    std::optional<Clock::time_point> coloured;
    const auto turns = runUntilDone(shown, &coloured);
    for (const Turn& turn : turns) {
        if (turn.afterOverlay || !shown.paints.overlay) figures.longestTurn = std::max(figures.longestTurn, turn.seconds);
        if ((turn.afterOverlay || !shown.paints.overlay) && !turn.afterVisibleXml)
            figures.longestTurnBeforeXml = std::max(figures.longestTurnBeforeXml, turn.seconds);
        if (turn.afterVisibleXml) figures.longestTurnAfterXml = std::max(figures.longestTurnAfterXml, turn.seconds);
        if (turn.converted) figures.conversionTurn = turn.seconds;
        else if ((turn.afterOverlay || !shown.paints.overlay) && turn.seconds > figures.longestOtherTurn) {
            figures.longestOtherTurn = turn.seconds;
            figures.longestOtherTurnCpu = turn.cpuSeconds;
        }
    }
    figures.wholeXml = seconds(start, coloured);
    figures.overlay = seconds(start, shown.paints.overlay);
    figures.swift = seconds(start, shown.paints.swift);
    figures.visibleXml = seconds(start, shown.paints.xml);
    return figures;
}

// The window over the document, shown and processed once, with its first Swift tab and its XML pane watched.
Window& window(const std::string& name, const std::string& xml)
{
    static std::map<std::string, Window> made;
    if (auto found = made.find(name); found != made.end()) return found->second;
    Window& shown = made[name];
    const auto path = std::filesystem::temp_directory_path() / ("ondrix-bench-" + name + ".storyboard");
    std::ofstream(path, std::ios::binary) << xml;
    shown.bytes = xml.size();
    // The first open is timed from the window's making; its Swift tabs come only with it.
    const auto start = Clock::now();
    shown.controller = qo::make<ondrix::DocumentWindowController>(URL::fileURLWithPath(path.string()));
    ondrix::DocumentViewController& document = shown.document();
    document.xibPreviewView().qor_textStack().textStorage()->addLayoutManager(shown.xmlText);
    shown.paints.overlayView = &document.loadingView();
    shown.paints.xmlView = document.xibPreviewView().qor_textView();
    shown.paints.swiftText = shown.swiftText.get();
    shown.paints.xmlText = shown.xmlText.get();
    // The first tab's view is made with the result: found in the tab on display once it holds text.
    shown.paints.firstSwiftView = [&document]() -> const QWidget* {
        ondrix::FilesTabViewController& tabs = document.filesTabViewController();
        NSTabViewItem* item = tabs.tabView().selectedTabViewItem();
        if (!item || tabs.tabView().indexOfTabViewItem(item) != 0 || !item->viewController()->isViewLoaded()) return nullptr;
        ondrix::SwiftPreviewView* view = tabs.previewView(0);
        return view && view->qor_text().length() > 0 ? view->qor_textView() : nullptr;
    };
    QCoreApplication::instance()->installEventFilter(&shown.paints);
    // Room for both panes' minimums, which the offscreen screen less the default insets lacks.
    shown.controller->window()->setContentSize({1200, 800});
    shown.controller->window()->makeKeyAndOrderFront();
    const double cpu = cpuSeconds();
    shown.firstOpen = measured(shown, start);
    const auto idle = runUntilIdle();
    shown.firstIdle = std::chrono::duration<double>(idle - start).count();
    shown.firstIdleCpu = cpuSeconds() - cpu;
    shown.peakResident = peakResidentMB();
    shown.paints.firstSwiftView = nullptr;
    if (document.model()->onPresentation().value().kind() != Kind::hide) throw std::runtime_error("the document failed");
    ondrix::SwiftPreviewView* first = document.filesTabViewController().previewView(0);
    if (!first) throw std::runtime_error("no Swift tab");
    first->qor_textStack().textStorage()->addLayoutManager(shown.swiftText);
    shown.files = document.filesViewController().files().size();
    shown.paints.swiftView = first->qor_textView();
    return shown;
}

// The longest turn of scrolling the XML pane by a step, `steps` times: the scroll and the turns up to the next
// paint of the pane, as a scroll wheel's turn would take; and the most CPU time the main thread spent in one.
struct ScrollTurns {
    double longest = 0, mostCpu = 0;
};

ScrollTurns longestScrollTurn(Window& shown, CGFloat dx, CGFloat dy, int steps)
{
    auto* text = shown.document().xibPreviewView().qor_textView();
    NSScrollView* scroll = text->enclosingScrollView();
    if (!scroll || !scroll->contentView()) throw std::runtime_error("the XML pane does not scroll");
    NSClipView& clip = *scroll->contentView();
    ScrollTurns turns;
    for (int step = 0; step < steps; ++step) {
        const std::size_t paints = shown.paints.xmlPaints;
        auto start = Clock::now();
        double cpu = threadCpuSeconds();
        CGPoint at = clip.bounds().origin;
        at.x += dx;
        at.y += dy;
        const CGPoint before = clip.bounds().origin;
        clip.scrollToPoint(at);
        scroll->reflectScrolledClipView(clip);
        // At the end of the text there is nothing to scroll and nothing to paint.
        if (clip.bounds().origin == before) continue;
        const auto deadline = start + std::chrono::seconds(30);
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const auto end = Clock::now();
            const double endCpu = threadCpuSeconds();
            turns.longest = std::max(turns.longest, std::chrono::duration<double>(end - start).count());
            turns.mostCpu = std::max(turns.mostCpu, endCpu - cpu);
            start = end;
            cpu = endCpu;
        } while (shown.paints.xmlPaints == paints && Clock::now() < deadline);
    }
    return turns;
}

Figures reload(Window& shown)
{
    shown.swiftText->lastEdit.reset();
    shown.xmlText->lastEdit.reset();
    shown.paints.reset();
    const auto start = Clock::now();
    shown.document().model()->process(true);
    return measured(shown, start);
}

// A corpus document scaled to `size` bytes (as it is for 0), or a storyboard of that many scenes; on one line when
// asked.
void DocumentWindow(benchmark::State& state, const std::string& name, std::size_t size, std::size_t scenes, bool oneLine)
{
    static std::map<std::string, std::string> texts;
    std::string& xml = texts[name];
    if (xml.empty() && scenes) xml = bench::sceneStoryboard(scenes);
    if (xml.empty()) {
        xml = bench::contentsOf(bench::corpusFolder(corpusPath) + "/" + corpusPath);
        if (size) xml = bench::scaledDocument(xml, size);
        if (oneLine) std::erase_if(xml, [](char c) { return c == '\n' || c == '\r'; });
    }
    Window& shown = window(name, xml);
    Figures sum;
    for (auto _ : state) {
        const Figures figures = reload(shown);
        state.SetIterationTime(figures.wholeXml);
        sum.overlay += figures.overlay;
        sum.swift += figures.swift;
        sum.visibleXml += figures.visibleXml;
        sum.wholeXml += figures.wholeXml;
        sum.longestTurn = std::max(sum.longestTurn, figures.longestTurn);
        sum.longestTurnBeforeXml = std::max(sum.longestTurnBeforeXml, figures.longestTurnBeforeXml);
        sum.longestTurnAfterXml = std::max(sum.longestTurnAfterXml, figures.longestTurnAfterXml);
        sum.conversionTurn = std::max(sum.conversionTurn, figures.conversionTurn);
        if (figures.longestOtherTurn > sum.longestOtherTurn) {
            sum.longestOtherTurn = figures.longestOtherTurn;
            sum.longestOtherTurnCpu = figures.longestOtherTurnCpu;
        }
    }
    const double runs = double(state.iterations());
    state.counters["a_overlay_ms"] = 1000 * sum.overlay / runs;
    state.counters["b_swift_ms"] = 1000 * sum.swift / runs;
    state.counters["c_xml_ms"] = 1000 * sum.visibleXml / runs;
    state.counters["d_whole_ms"] = 1000 * sum.wholeXml / runs;
    state.counters["e_busy_max_ms"] = 1000 * sum.longestTurn;
    state.counters["e_conversion_turn_ms"] = 1000 * sum.longestTurnBeforeXml;
    state.counters["e_busy_after_c_ms"] = 1000 * sum.longestTurnAfterXml;
    state.counters["f_conversion_ms"] = 1000 * sum.conversionTurn;
    state.counters["g_other_turn_max_ms"] = 1000 * sum.longestOtherTurn;
    state.counters["g_other_turn_max_cpu_ms"] = 1000 * sum.longestOtherTurnCpu;
    state.counters["first_a_overlay_ms"] = 1000 * shown.firstOpen.overlay;
    state.counters["first_b_swift_ms"] = 1000 * shown.firstOpen.swift;
    state.counters["first_c_xml_ms"] = 1000 * shown.firstOpen.visibleXml;
    state.counters["first_d_whole_ms"] = 1000 * shown.firstOpen.wholeXml;
    state.counters["first_e_busy_max_ms"] = 1000 * shown.firstOpen.longestTurn;
    state.counters["first_e_busy_after_c_ms"] = 1000 * shown.firstOpen.longestTurnAfterXml;
    state.counters["first_f_conversion_ms"] = 1000 * shown.firstOpen.conversionTurn;
    state.counters["first_g_other_turn_max_ms"] = 1000 * shown.firstOpen.longestOtherTurn;
    state.counters["first_g_other_turn_max_cpu_ms"] = 1000 * shown.firstOpen.longestOtherTurnCpu;
    state.counters["first_idle_s"] = shown.firstIdle;
    state.counters["first_idle_cpu_s"] = shown.firstIdleCpu;
    state.counters["peak_rss_MB"] = shown.peakResident;
    const ScrollTurns sideways = longestScrollTurn(shown, 400, 0, 10), down = longestScrollTurn(shown, 0, 300, 10);
    state.counters["h_scroll_sideways_max_ms"] = 1000 * sideways.longest;
    state.counters["h_scroll_sideways_max_cpu_ms"] = 1000 * sideways.mostCpu;
    state.counters["h_scroll_down_max_ms"] = 1000 * down.longest;
    state.counters["h_scroll_down_max_cpu_ms"] = 1000 * down.mostCpu;
    state.counters["MB"] = double(shown.bytes) / (1024.0 * 1024.0);
    state.counters["files"] = double(shown.files);
}

}  // namespace

int main(int argc, char** argv)
{
    startOffscreenApplication();
    const struct {
        const char* name;
        std::size_t size, scenes;
        bool oneLine;
    } documents[] = {
        {"3MB", 3 * 1024 * 1024, 0, false},
        {"Rectangle", 0, 0, false},
        {"1000scenes", 0, 1000, false},
        {"RectangleOneLine", 0, 0, true},
        {"3MBOneLine", 3 * 1024 * 1024, 0, true},
    };
    for (const auto& document : documents)
        benchmark::RegisterBenchmark((std::string("DocumentWindow/") + document.name).c_str(), DocumentWindow,
                                     std::string(document.name), document.size, document.scenes, document.oneLine)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    // The windows and their controllers go with the process.
    std::_Exit(0);
}
