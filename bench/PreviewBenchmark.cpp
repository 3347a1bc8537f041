// The preview models over storyboards made from a corpus document at two sizes four times apart (0.75 and
// 3 MB): a whole-document selection (every node) located among all the generated lines of the document, held
// by one Swift preview model, and the status walk that colours the XML. After the runs it prints the seconds per megabyte of each at both sizes and their ratio,
// from processor time; 4x the document within 4.6x the time is a ratio of at most 1.15.

#include "OndrixAppUI/Preview/Swift/SwiftPreviewModel.h"
#include "OndrixAppUI/Preview/Xib/XibPreviewModel.h"

#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Generator/DocumentGeneration.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

#include "OndrixGenerate/SilentLogger.h"

#include "Foundation/NSUserDefaults.h"
#include "vynRuntime/RuntimeInfo.h"

#include "ScaledStoryboard.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double megabyte = 1024.0 * 1024.0;
constexpr std::size_t smallSize = std::size_t(0.75 * megabyte);
constexpr std::size_t largeSize = 4 * smallSize;
const std::string corpusPath = "rxhanson+Rectangle/Rectangle_Base.lproj_Main.storyboard";

struct Preview {
    std::string xml;
    ondrix::GenerationSource source;
    std::shared_ptr<ondrix::SwiftPreviewModel> lines;
    std::vector<std::shared_ptr<qo::Node>> nodes;
};

const Preview& preview(std::size_t size)
{
    static std::map<std::size_t, Preview> made;
    Preview& preview = made[size];
    if (!preview.xml.empty())
        return preview;
    preview.xml = bench::scaledDocument(bench::contentsOf(bench::corpusFolder(corpusPath) + "/" + corpusPath), size);
    preview.source = ondrix::parseGenerationSource(Data(preview.xml));
    const ondrix::EncodingSettings settings("Author", "Company", "Project", Date(0), "en_GB", "Europe/London");
    std::vector<ondrix::SourceIdentityPtr> lines;
    for (const auto& file : ondrix::generateFiles(preview.source, settings).files)
        lines.insert(lines.end(), file.contents().begin(), file.contents().end());
    preview.lines = ondrix::PreviewModel::make<ondrix::SwiftPreviewModel>();
    preview.lines->load(std::move(lines));
    const auto& root = preview.source.document->node();
    preview.nodes = root->allNodes();
    preview.nodes.insert(preview.nodes.begin(), root);
    return preview;
}

void setMegabytes(benchmark::State& state, std::size_t bytes)
{
    state.counters["s/MB"] = benchmark::Counter(double(bytes) / megabyte, benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
}

void LocateEveryNode(benchmark::State& state, std::size_t size)
{
    const Preview& p = preview(size);
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = p.lines->locate(p.nodes).second.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["nodes"] = double(p.nodes.size());
    state.counters["lines"] = double(p.lines->codeItems().size());
    state.counters["located"] = double(lines);
    setMegabytes(state, p.xml.size());
}

void StatusWalk(benchmark::State& state, std::size_t size)
{
    const Preview& p = preview(size);
    auto model = ondrix::PreviewModel::make<ondrix::XibPreviewModel>();
    model->load(p.xml, p.source.document);
    for (auto _ : state) {
        model->rebuildAttributes();
        benchmark::DoNotOptimize(model->builder()->attributes().size());
    }
    state.counters["attributes"] = double(model->builder()->attributes().size());
    setMegabytes(state, p.xml.size());
}

std::string runName(const char* kind, std::size_t size)
{
    char megabytes[16];
    std::snprintf(megabytes, sizeof megabytes, "%.2fMB", double(size) / megabyte);
    return std::string(kind) + "/" + megabytes;
}

class FiguresReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds_[run.benchmark_name()] = run.cpu_accumulated_time / double(run.iterations);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nSeconds per MB at both sizes, and the large over the small (at most 1.15):\n");
        for (const char* kind : {"LocateEveryNode", "StatusWalk"}) {
            const double small = perMegabyte(kind, smallSize), large = perMegabyte(kind, largeSize);
            if (small > 0 && large > 0)
                std::printf("  %-16s %.4f s/MB at %.2f MB, %.4f s/MB at %.2f MB: ratio %.3f\n", kind, small,
                            megabytes(smallSize), large, megabytes(largeSize), large / small);
        }
    }

private:
    static double megabytes(std::size_t size) { return double(preview(size).xml.size()) / megabyte; }
    double perMegabyte(const char* kind, std::size_t size) const
    {
        auto found = seconds_.find(runName(kind, size));
        return found == seconds_.end() ? 0 : found->second / megabytes(size);
    }

    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv)
{
    qo::RuntimeInfo::setUnitTesting(true);
    ondrix::generate::silenceLogging();
    NSUserDefaults::setStandardInMemory(true);
    for (const auto size : {smallSize, largeSize}) {
        benchmark::RegisterBenchmark(runName("LocateEveryNode", size).c_str(), LocateEveryNode, size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(runName("StatusWalk", size).c_str(), StatusWalk, size)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    FiguresReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
