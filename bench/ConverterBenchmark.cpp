// Converter throughput: whole conversions (bytes to generated files) of storyboards made by copying the
// scenes of two corpus documents, at two sizes four times apart, beside a bare libxml2 SAX pass over the
// same bytes at both sizes; and of one view with 8,000 to 100,000 subviews, all named in one file. After the
// runs it prints the seconds per megabyte at each size, the ratios between the sizes and the ratio of the
// conversion to the SAX pass, and the seconds of each sibling count with the ratio of 100,000 to 25,000, from
// processor time: the conversion runs on one thread, and the machine may be busy with other work.

#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Generator/DocumentGeneration.h"

#include "OndrixGenerate/SilentLogger.h"

#include "vynRuntime/RuntimeInfo.h"

#include "BareSAXPass.h"
#include "ScaledStoryboard.h"
#include "SiblingStoryboard.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double megabyte = 1024.0 * 1024.0;
constexpr std::size_t smallSize = std::size_t(0.825 * megabyte);
constexpr std::size_t largeSize = 4 * smallSize;

// The label is part of both the run names and the key of the document cache, so two entries must
// not share one.
struct Corpus {
    std::string label;
    std::string path;
};

// The order matters: the first entry is the one set beside the SAX pass, and its path is also used
// to find the corpus folder for the others.
const std::vector<Corpus>& corpora()
{
    static const std::vector<Corpus> list = {
        {"Rectangle", "rxhanson+Rectangle/Rectangle_Base.lproj_Main.storyboard"},
        {"IQKeyboardScrollView",
         "hackiftekhar+IQKeyboardManager/Example_IQKeyboardManagerSwiftExample_Storyboard_Base.lproj_ScrollView.storyboard"},
    };
    return list;
}

// Made on first use and kept, with the empty string meaning not made yet. The reference stays good
// as more documents are added, since a std::map does not move its elements. `size` is the size
// asked for; the figures use the length of the text itself.
const std::string& document(const Corpus& corpus, std::size_t size)
{
    static std::map<std::pair<std::string, std::size_t>, std::string> made;
    auto& xml = made[{corpus.label, size}];
    if (xml.empty())
        xml = bench::scaledDocument(bench::contentsOf(bench::corpusFolder(corpora().front().path) + "/" + corpus.path), size);
    return xml;
}

// The flags make the library multiply the megabytes by the iterations, divide by the time and
// invert the result. Ten iterations over 2 MB in 4 s give 5 MB/s, shown as 0.2 s/MB.
void setMegabytes(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    state.counters["s/MB"] = benchmark::Counter(double(bytes) / megabyte,
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

// The document is fetched before the loop, so making it is not timed.
void BareLibxml2SAX(benchmark::State& state, const Corpus& corpus, std::size_t size)
{
    const std::string& xml = document(corpus, size);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::bareSAXPass(xml));
    setMegabytes(state, xml.size());
}

// `Finalize` looks up 25,000 and 100,000 by number; without either of them here its last ratio is
// not printed.
const std::vector<std::size_t> siblingCounts = {8000, 25000, 32000, 100000};

const std::string& siblingDocument(std::size_t siblings)
{
    static std::map<std::size_t, std::string> made;
    auto& xml = made[siblings];
    if (xml.empty())
        xml = bench::siblingStoryboard(siblings);
    return xml;
}

// Parsing, generating, asking for each file's text and freeing the source and the result all fall
// inside the timed loop; the settings are made once outside it. The file count is that of the last
// iteration.
void convert(benchmark::State& state, const std::string& xml)
{
    const ondrix::EncodingSettings settings("Author", "Company", "Project", Date(0), "en_GB", "Europe/London");
    std::size_t files = 0;
    for (auto _ : state) {
        const auto source = ondrix::parseGenerationSource(Data(xml));
        const auto result = ondrix::generateFiles(source, settings);
        std::size_t written = 0;
        for (const auto& file : result.files)
            written += file.text().size();
        files = result.files.size();
        benchmark::DoNotOptimize(written);
    }
    state.counters["files"] = double(files);
    setMegabytes(state, xml.size());
}

void WholeConversion(benchmark::State& state, const Corpus& corpus, std::size_t size)
{
    convert(state, document(corpus, size));
}

void SiblingConversion(benchmark::State& state, std::size_t siblings)
{
    convert(state, siblingDocument(siblings));
}

std::string siblingRunName(std::size_t siblings)
{
    return "SiblingConversion/" + std::to_string(siblings);
}

// Used both to register a run and to find its time again, so the two must agree to the letter. An
// option that adds to the benchmark's name, as UseRealTime does with "/real_time", would make the
// lookup miss and the figure vanish from the summary.
std::string runName(std::string_view kind, const Corpus& corpus, std::size_t size)
{
    char megabytes[16];
    std::snprintf(megabytes, sizeof megabytes, "%.1fMB", double(size) / megabyte);
    return std::string(kind) + "/" + corpus.label + "/" + megabytes;
}

// The console output, then the figures the runs are judged by.
class FiguresReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // Means and medians of repeated runs are left out, as they are no measurements of
            // their own, and so is a run without iterations, which would divide by zero.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            // The accumulated time is in seconds over all iterations, whatever unit the console
            // shows: 3 s over 6 iterations is 0.5 s each.
            const double seconds = run.cpu_accumulated_time / double(run.iterations);
            // With repetitions the fastest one stands: after 0.52 s a run of 0.48 s replaces it,
            // and a later 0.50 s changes nothing.
            auto [place, added] = seconds_.emplace(run.benchmark_name(), seconds);
            if (!added)
                place->second = std::min(place->second, seconds);
        }
    }

    // Runs that a filter left out have no time, and their lines are skipped. The limits in the
    // headings are only printed, not checked. The first ratio compares times per megabyte, so 1
    // means linear growth, and 4.6 times the time for 4 times the bytes is 1.15.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nSeconds per MB, and the time per MB of the 4x document over that of the small one "
                    "(4x the document within 4.6x the time: at most 1.15):\n");
        for (const auto& corpus : corpora()) {
            const auto small = perMegabyte(runName("WholeConversion", corpus, smallSize), corpus, smallSize);
            const auto large = perMegabyte(runName("WholeConversion", corpus, largeSize), corpus, largeSize);
            if (small > 0 && large > 0)
                std::printf("  %-22s %.4f s/MB at %.2f MB, %.4f s/MB at %.2f MB: ratio %.3f\n", corpus.label.c_str(),
                            small, megabytes(corpus, smallSize), large, megabytes(corpus, largeSize), large / small);
        }
        const auto& rectangle = corpora().front();
        std::printf("Whole conversion beside a bare SAX pass, %s (at most 5 at the larger size):\n",
                    rectangle.label.c_str());
        for (const auto size : {smallSize, largeSize}) {
            const auto conversion = perMegabyte(runName("WholeConversion", rectangle, size), rectangle, size);
            const auto sax = perMegabyte(runName("BareLibxml2SAX", rectangle, size), rectangle, size);
            if (conversion > 0 && sax > 0)
                std::printf("  at %.2f MB: %.4f s/MB converting, %.5f s/MB for the SAX pass: ratio %.2f\n",
                            megabytes(rectangle, size), conversion, sax, conversion / sax);
        }
        std::printf("One view with many subviews (32,000 within 1.5 s; 4x the subviews within 4.6x the time):\n");
        for (const auto siblings : siblingCounts) {
            const auto time = seconds(siblingRunName(siblings));
            if (time > 0)
                std::printf("  %6zu subviews, %.2f MB: %.3f s\n", siblings,
                            double(siblingDocument(siblings).size()) / megabyte, time);
        }
        // These are whole times, not times per megabyte, so linear growth gives about 4 here
        // rather than 1.
        const auto quarter = seconds(siblingRunName(25000)), whole = seconds(siblingRunName(100000));
        if (quarter > 0 && whole > 0)
            std::printf("  100,000 over 25,000: ratio %.2f\n", whole / quarter);
    }

private:
    // 0 stands for a run that did not take place, which the callers test for before they divide or
    // print.
    double seconds(const std::string& name) const
    {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? 0 : found->second;
    }
    static double megabytes(const Corpus& corpus, std::size_t size) { return double(document(corpus, size).size()) / megabyte; }
    // Asks for the document even when its run was filtered out, so the summary may have to make it
    // first; a missing time still comes out as 0.
    double perMegabyte(const std::string& name, const Corpus& corpus, std::size_t size) const
    {
        return seconds(name) / megabytes(corpus, size);
    }

    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv)
{
    qo::RuntimeInfo::setUnitTesting(true);  // keeps the readers' end-of-life trace out of the output
    ondrix::generate::silenceLogging();
    for (const auto& corpus : corpora()) {
        for (const auto size : {smallSize, largeSize}) {
            benchmark::RegisterBenchmark(runName("WholeConversion", corpus, size).c_str(), WholeConversion, corpus, size)
                ->Unit(benchmark::kMillisecond);
        }
    }
    const auto& rectangle = corpora().front();
    // Only the first corpus gets a SAX run, because the summary compares no other with it.
    for (const auto size : {smallSize, largeSize}) {
        benchmark::RegisterBenchmark(runName("BareLibxml2SAX", rectangle, size).c_str(), BareLibxml2SAX, rectangle, size)
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto siblings : siblingCounts)
        benchmark::RegisterBenchmark(siblingRunName(siblings).c_str(), SiblingConversion, siblings)->Unit(benchmark::kMillisecond);
    // Takes the library's own flags, such as the filter, out of the arguments, so it must come
    // before the runs start.
    benchmark::Initialize(&argc, argv);
    FiguresReporter reporter;
    // The library hands the results to `ReportRuns` as they come and calls `Finalize` at the end,
    // when the reporter holds the times of all the runs.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
