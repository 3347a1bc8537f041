// The document window over a storyboard made from a corpus document, 3 MB large: each run reloads the
// document (`process(force: true)`) and waits for the result. Two figures in wall-clock time: until the first
// Swift tab has its text with all its attributes (at most 1 s), and until the XML pane is fully coloured, when
// the model reports the document shown. Run with QT_QPA_PLATFORM=offscreen.

#include "OndrixAppUI/Application.h"
#include "OndrixAppUI/Document/DocumentWindowController.h"
#include "OndrixAppUI/Preview/FilesTabViewController.h"
#include "OndrixAppUI/Preview/Swift/SwiftPreviewView.h"

#include "OndrixGenerate/SilentLogger.h"

#include "AppKitQt/NSAnimationContext.h"
#include "Foundation/Bundle.h"
#include "Foundation/NSUserDefaults.h"
#include "vynRuntime/RuntimeInfo.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Make.h"

#include "ScaledStoryboard.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using Kind = ondrix::DocumentProcessingModel::PresentationEvent::Kind;

constexpr std::size_t documentSize = 3 * 1024 * 1024;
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

struct Window {
    std::shared_ptr<ondrix::DocumentWindowController> controller;
    std::shared_ptr<EditClock> swiftTab = std::make_shared<EditClock>();
    std::optional<Clock::time_point> shown;
    std::shared_ptr<qo::Disposable> presentation;
    std::size_t bytes = 0;
    std::size_t files = 0;

    ondrix::DocumentViewController& document() const { return *controller->documentViewController(); }
};

bool isShown(ondrix::DocumentViewController& document)
{
    return document.model()->onPresentation().value().kind() != Kind::show;
}

void runUntilShown(ondrix::DocumentViewController& document)
{
    const auto deadline = Clock::now() + std::chrono::minutes(2);
    while (!isShown(document)) {
        if (Clock::now() > deadline) throw std::runtime_error("the document was not shown in time");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// The window over the document, shown and processed once, with its first Swift tab watched.
Window& window()
{
    static std::optional<Window> made;
    if (made) return *made;
    made.emplace();
    const std::string xml =
        bench::scaledDocument(bench::contentsOf(bench::corpusFolder(corpusPath) + "/" + corpusPath), documentSize);
    const auto path = std::filesystem::temp_directory_path() / "ondrix-bench-document.storyboard";
    std::ofstream(path, std::ios::binary) << xml;
    made->bytes = xml.size();
    made->controller = qo::make<ondrix::DocumentWindowController>(URL::fileURLWithPath(path.string()));
    // Room for both panes' minimums, which the offscreen screen less the default insets lacks.
    made->controller->window()->setContentSize({1200, 800});
    made->controller->window()->makeKeyAndOrderFront();
    ondrix::DocumentViewController& document = made->document();
    runUntilShown(document);
    if (document.model()->onPresentation().value().kind() != Kind::hide)
        throw std::runtime_error("the document failed");
    ondrix::SwiftPreviewView* first = document.filesTabViewController().previewView(0);
    if (!first) throw std::runtime_error("no Swift tab");
    first->qor_textStack().textStorage()->addLayoutManager(made->swiftTab);
    made->files = document.filesViewController().files().size();
    made->presentation = document.model()->onPresentation().observe(false, std::nullopt, [] {
        if (made->document().model()->onPresentation().value().kind() == Kind::hide) made->shown = Clock::now();
    });
    return *made;
}

double seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// One reload: the seconds to the first tab, then to the XML pane.
std::pair<double, double> reload(Window& shown)
{
    shown.swiftTab->lastEdit.reset();
    shown.shown.reset();
    const auto start = Clock::now();
    shown.document().model()->process(true);
    runUntilShown(shown.document());
    if (!shown.swiftTab->lastEdit || !shown.shown) throw std::runtime_error("the reload showed nothing");
    return {seconds(start, *shown.swiftTab->lastEdit), seconds(start, *shown.shown)};
}

void FirstSwiftTab(benchmark::State& state)
{
    Window& shown = window();
    for (auto _ : state) state.SetIterationTime(reload(shown).first);
    state.counters["MB"] = double(shown.bytes) / (1024.0 * 1024.0);
    state.counters["files"] = double(shown.files);
}

void XmlPaneColoured(benchmark::State& state)
{
    Window& shown = window();
    for (auto _ : state) state.SetIterationTime(reload(shown).second);
    state.counters["MB"] = double(shown.bytes) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qo::RuntimeInfo::setUnitTesting(true);
    ondrix::generate::silenceLogging();
    NSUserDefaults::setStandardInMemory(true);
    Bundle::setMainBundle(std::make_shared<Bundle>(ONDRIX_APP_BUNDLE_DIR));
    NSApplication::sharedApplication<ondrix::Application>();
    NSAnimationContext::setFinishesAnimationsImmediately(true);
    benchmark::RegisterBenchmark("FirstSwiftTab/3MB", FirstSwiftTab)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("XmlPaneColoured/3MB", XmlPaneColoured)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    // The window and its controllers go with the process.
    std::_Exit(0);
}
