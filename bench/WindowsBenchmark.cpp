// The application's windows built from stack views and constraints, run offscreen.
//
// Report/N: the report window of a document with N problems, made as the document window makes it (its
// content's fitting size and the first layout: "make_ms") and then shown until its window is exposed
// ("show_ms", from the start). The benchmark's time is the whole. "fitting_ms" is a fitting size of the shown
// content asked again, and "layout_ms" a layout of the whole tree from scratch. ReportResize/1000 resizes the
// shown window with 1,000 rows by 40 points and back, each step laid out, as a live resize does.
//
// Welcome, Preferences, Feedback, Acknowledgments and Document open the application's own windows as its
// menus do, until the window is exposed, and close them again; the document window is one of the samples.
// These open each window once per process (the first opening a person meets, with the fonts and images
// loaded then): run one per process (`--benchmark_filter=Welcome`).
//
// HandOver/N: N paths that do not exist, handed over together as a later start hands them over, until every
// window says why its file cannot be read. "rss_KB_per_document" and "heap_KB_per_document" are what the process's
// resident memory and its heap in use grew by, per document; "longest_turn_ms" the longest turn of the event
// loop meanwhile, with its CPU time ("longest_turn_cpu_ms"); "opened_before_answer" how many windows were made
// when a block queued on the main queue right after the hand-over ran. The benchmark's time is the whole
// hand-over. Run with QT_QPA_PLATFORM=offscreen.

#include "OndrixAppUI/Acknowledgments/AcknowledgmentsWindowController.h"
#include "OndrixAppUI/Application.h"
#include "OndrixAppUI/Document/DocumentWindowController.h"
#include "OndrixAppUI/Feedback/FeedbackWindowController.h"
#include "OndrixAppUI/Preferences/PreferencesWindowController.h"
#include "OndrixAppUI/Report/ReportWindow.h"
#include "OndrixAppUI/Welcome/WelcomeWindowController.h"

#include "OndrixApp/Services/ReportModel.h"

#include "OffscreenApplication.h"

#include "AppKitQt/NSAnimationContext.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/Bundle.h"
#include "Foundation/NSUserDefaults.h"
#include "OndrixGenerate/SilentLogger.h"
#include "vynRuntime/RuntimeInfo.h"

#include "Dispatch/DispatchQueue.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <malloc.h>
#include <time.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the event loop until the window is on screen, for at most ten seconds.
void waitUntilExposed(NSWindow& window)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    for (;;) {
        QCoreApplication::processEvents();
        QWidget* widget = window.qtWidget();
        if (widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed()) break;
        if (Clock::now() > deadline) throw std::runtime_error("the window did not show");
    }
    QCoreApplication::processEvents();
}

void closeAndSettle(NSWindow& window)
{
    window.close();
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
}

// Problems as the converter reports a menu item whose selector is not a standard action.
std::shared_ptr<ondrix::ReportModel> reportModel(long problems)
{
    auto model = std::make_shared<ondrix::ReportModel>(URL::fileURLWithPath("/work/Problems.xib"), std::nullopt);
    std::vector<ondrix::Failure> errors;
    for (long index = 0; index < problems; ++index)
        errors.emplace_back("Processing the document",
                            std::runtime_error("Unexpected value \"performCommand" + std::to_string(index) +
                                               ":\" of selector at NSMenuItemInitializer.cpp:127"));
    model->setErrors(std::move(errors));
    return model;
}

void Report(benchmark::State& state, long problems)
{
    double make = 0, show = 0, fitting = 0, layout = 0;
    for (auto _ : state) {
        auto model = reportModel(problems);
        const auto start = Clock::now();
        auto window = ondrix::ReportWindow::make(model, ondrix::UReportWindowPresentationMode::none);
        make += millisecondsSince(start);
        window->makeKeyAndOrderFront();
        waitUntilExposed(*window);
        const double shown = millisecondsSince(start);
        show += shown;
        state.SetIterationTime(shown / 1000);

        NSView& content = *window->contentView();
        auto again = Clock::now();
        benchmark::DoNotOptimize(content.fittingSize());
        fitting += millisecondsSince(again);
        // A new subview of the root makes the layout begin anew over the whole tree.
        again = Clock::now();
        content.setFrameSize(CGSize(content.frame().size.width + 1, content.frame().size.height));
        content.layoutSubtreeIfNeeded();
        layout += millisecondsSince(again);
        closeAndSettle(*window);
    }
    const double iterations = double(state.iterations());
    state.counters["make_ms"] = make / iterations;
    state.counters["show_ms"] = show / iterations;
    state.counters["fitting_ms"] = fitting / iterations;
    state.counters["relayout_ms"] = layout / iterations;
}

void ReportResize(benchmark::State& state, long problems)
{
    auto window = ondrix::ReportWindow::make(reportModel(problems), ondrix::UReportWindowPresentationMode::none);
    window->makeKeyAndOrderFront();
    waitUntilExposed(*window);
    const CGSize size = window->contentView()->frame().size;
    bool wider = false;
    for (auto _ : state) {
        const auto start = Clock::now();
        wider = !wider;
        window->setContentSize(CGSize(size.width + (wider ? 40 : 0), size.height + (wider ? 40 : 0)));
        window->contentView()->layoutSubtreeIfNeeded();
        QCoreApplication::processEvents();
        state.SetIterationTime(millisecondsSince(start) / 1000);
    }
    closeAndSettle(*window);
}

// Opens a window of the application and answers it once it is made.
using Opener = std::function<NSWindow*(ondrix::Application&)>;

void OpenWindow(benchmark::State& state, Opener open)
{
    auto& app = NSApplication::sharedApplication<ondrix::Application>();
    for (auto _ : state) {
        const auto start = Clock::now();
        NSWindow* window = open(app);
        if (!window) {
            state.SkipWithError("no window");
            return;
        }
        waitUntilExposed(*window);
        state.SetIterationTime(millisecondsSince(start) / 1000);
        closeAndSettle(*window);
    }
}

NSWindow* welcome(ondrix::Application& app)
{
    app.handleMainMenuEvent(ondrix::MainMenu::Event::welcome());
    NSWindow* window = nullptr;
    app.welcomeWindowController().ifInitialized([&](auto& controller) { window = controller->window().get(); });
    return window;
}

NSWindow* preferences(ondrix::Application& app)
{
    app.showPreferences(std::nullopt);
    return app.preferencesController() ? app.preferencesController()->window().get() : nullptr;
}

NSWindow* feedback(ondrix::Application& app)
{
    app.showFeedback();
    return app.feedbackController() ? app.feedbackController()->window().get() : nullptr;
}

NSWindow* acknowledgments(ondrix::Application& app)
{
    app.showAcknowledgments();
    return app.acknowledgmentsController() ? app.acknowledgmentsController()->window().get() : nullptr;
}

NSWindow* document(ondrix::Application& app)
{
    const std::size_t before = app.documentsControllers().size();
    app.handleMainMenuEvent(ondrix::MainMenu::Event::openShowcase(ondrix::ShowcaseItem::macOSStoryboard));
    if (app.documentsControllers().size() == before) return nullptr;
    return app.documentsControllers().back()->window().get();
}

double threadCpuMilliseconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

// The process's resident memory, in KB, as the kernel counts it.
double residentKB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6));
    return 0;
}

double heapInUseKB()
{
    malloc_trim(0);
    return double(mallinfo2().uordblks) / 1024;
}

void HandOver(benchmark::State& state, long count)
{
    auto& app = NSApplication::sharedApplication<ondrix::Application>();
    using Kind = ondrix::DocumentProcessingModel::PresentationEvent::Kind;
    auto failed = [&] {
        const auto& controllers = app.documentsControllers();
        return controllers.size() == std::size_t(count) &&
               std::all_of(controllers.begin(), controllers.end(), [](const auto& controller) {
                   return controller->documentViewController()->model()->onPresentation().value().kind() == Kind::failure;
               });
    };
    for (auto _ : state) {
        std::vector<std::string> paths;
        for (long index = 0; index < count; ++index)
            paths.push_back("/nonexistent/ondrix-bench/Missing-" + std::to_string(index) + ".storyboard");
        for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
        const double heap = heapInUseKB(), resident = residentKB();
        double longest = 0, longestCpu = 0;
        std::size_t openedBeforeAnswer = 0;
        const auto start = Clock::now();
        app.applicationOpenFiles(paths);
        DispatchQueue::main().async([&] { openedBeforeAnswer = app.documentsControllers().size(); });
        const auto deadline = start + std::chrono::minutes(10);
        while (!failed()) {
            if (Clock::now() > deadline) {
                state.SkipWithError("the documents did not fail in time");
                return;
            }
            const auto turn = Clock::now();
            const double cpu = threadCpuMilliseconds();
            QCoreApplication::processEvents();
            longest = std::max(longest, millisecondsSince(turn));
            longestCpu = std::max(longestCpu, threadCpuMilliseconds() - cpu);
        }
        state.SetIterationTime(millisecondsSince(start) / 1000);
        for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
        state.counters["rss_KB_per_document"] = (residentKB() - resident) / double(count);
        state.counters["heap_KB_per_document"] = (heapInUseKB() - heap) / double(count);
        state.counters["longest_turn_ms"] = longest;
        state.counters["longest_turn_cpu_ms"] = longestCpu;
        state.counters["opened_before_answer"] = double(openedBeforeAnswer);
        for (const auto& controller : std::vector(app.documentsControllers())) controller->window()->performClose();
        for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    startOffscreenApplication();

    for (long rows : {13L, 100L, 500L, 1000L, 5000L})
        benchmark::RegisterBenchmark(("Report/" + std::to_string(rows)).c_str(), Report, rows)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(rows >= 1000 ? 1 : 3);
    benchmark::RegisterBenchmark("ReportResize/1000", ReportResize, 1000L)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    const std::pair<const char*, Opener> windows[] = {{"Welcome", welcome},
                                                      {"Preferences", preferences},
                                                      {"Feedback", feedback},
                                                      {"Acknowledgments", acknowledgments},
                                                      {"Document", document}};
    for (long count : {100L, 1000L, 5000L})
        benchmark::RegisterBenchmark(("HandOver/" + std::to_string(count)).c_str(), HandOver, count)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    for (const auto& [name, open] : windows)
        benchmark::RegisterBenchmark(name, OpenWindow, open)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    // The windows and their controllers go with the process.
    std::_Exit(0);
}
