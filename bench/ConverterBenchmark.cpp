// Converter throughput: whole conversions (bytes to generated files) of storyboards made by copying the
// scenes of two corpus documents, at two sizes four times apart, beside a bare libxml2 SAX pass over the
// same bytes. After the runs it prints the seconds per megabyte at each size and the ratios between them,
// from processor time: the conversion runs on one thread, and the machine may be busy with other work.

#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Generator/DocumentGeneration.h"

#include "OndrixGenerate/SilentLogger.h"

#include "vynRuntime/RuntimeInfo.h"

#include "BareSAXPass.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

constexpr double megabyte = 1024.0 * 1024.0;
constexpr std::size_t smallSize = std::size_t(0.825 * megabyte);
constexpr std::size_t largeSize = 4 * smallSize;

struct Corpus {
    std::string label;
    std::string path;
};

const std::vector<Corpus>& corpora()
{
    static const std::vector<Corpus> list = {
        {"Rectangle", "rxhanson+Rectangle/Rectangle_Base.lproj_Main.storyboard"},
        {"IQKeyboardScrollView",
         "hackiftekhar+IQKeyboardManager/Example_IQKeyboardManagerSwiftExample_Storyboard_Base.lproj_ScrollView.storyboard"},
    };
    return list;
}

std::string corpusFolder()
{
    for (const char* relative : {"/../shared/corpus", "/../../shared/corpus"}) {
        const std::string folder = std::string(ONDRIX_SOURCE_DIR) + relative;
        if (std::ifstream(folder + "/" + corpora().front().path))
            return folder;
    }
    throw std::runtime_error("no corpus next to the source tree");
}

std::string contentsOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The values of the attributes that name objects and scenes.
std::unordered_set<std::string> identifiersOf(std::string_view xml)
{
    std::unordered_set<std::string> ids;
    for (std::string_view attribute : {" id=\"", " sceneID=\""}) {
        for (auto at = xml.find(attribute); at != std::string_view::npos; at = xml.find(attribute, at)) {
            at += attribute.size();
            const auto end = xml.find('"', at);
            if (end == std::string_view::npos)
                break;
            ids.emplace(xml.substr(at, end - at));
            at = end;
        }
    }
    return ids;
}

// The text with every attribute value that is one of the identifiers followed by the suffix.
std::string renamed(std::string_view text, const std::unordered_set<std::string>& ids, const std::string& suffix)
{
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    std::size_t copied = 0;
    for (auto at = text.find("=\""); at != std::string_view::npos; at = text.find("=\"", at)) {
        at += 2;
        const auto end = text.find('"', at);
        if (end == std::string_view::npos)
            break;
        if (ids.count(std::string(text.substr(at, end - at)))) {
            result.append(text.substr(copied, end - copied));
            result += suffix;
            copied = end;
        }
        at = end + 1;
    }
    result.append(text.substr(copied));
    return result;
}

// A storyboard of about `targetBytes`: the document's scenes, in turn and again, each copy after the first
// with its identifiers made unique.
std::string scaledDocument(const std::string& xml, std::size_t targetBytes)
{
    const auto open = xml.find("<scenes>");
    const auto close = xml.rfind("</scenes>");
    if (open == std::string::npos || close == std::string::npos)
        throw std::runtime_error("no scenes in the document");
    const auto bodyStart = xml.find('\n', open) + 1;
    const std::string_view body = std::string_view(xml).substr(bodyStart, close - bodyStart);
    std::vector<std::string_view> scenes;
    constexpr std::string_view sceneEnd = "</scene>";
    std::size_t start = 0;
    for (auto at = body.find(sceneEnd); at != std::string_view::npos; at = body.find(sceneEnd, start)) {
        const auto end = body.find('\n', at);
        const auto stop = end == std::string_view::npos ? body.size() : end + 1;
        scenes.push_back(body.substr(start, stop - start));
        start = stop;
    }
    const std::string tail = std::string(body.substr(start)) + xml.substr(close);
    const auto ids = identifiersOf(body);

    std::string result = xml.substr(0, bodyStart);
    for (std::size_t i = 0; result.size() + tail.size() < targetBytes; ++i) {
        const auto copy = i / scenes.size();
        const auto scene = scenes[i % scenes.size()];
        if (copy == 0)
            result.append(scene);
        else
            result += renamed(scene, ids, "-c" + std::to_string(copy));
    }
    return result + tail;
}

const std::string& document(const Corpus& corpus, std::size_t size)
{
    static std::map<std::pair<std::string, std::size_t>, std::string> made;
    auto& xml = made[{corpus.label, size}];
    if (xml.empty())
        xml = scaledDocument(contentsOf(corpusFolder() + "/" + corpus.path), size);
    return xml;
}

void setMegabytes(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    state.counters["s/MB"] = benchmark::Counter(double(bytes) / megabyte,
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

void BareLibxml2SAX(benchmark::State& state, const Corpus& corpus, std::size_t size)
{
    const std::string& xml = document(corpus, size);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::bareSAXPass(xml));
    setMegabytes(state, xml.size());
}

void WholeConversion(benchmark::State& state, const Corpus& corpus, std::size_t size)
{
    const std::string& xml = document(corpus, size);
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
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double seconds = run.cpu_accumulated_time / double(run.iterations);
            auto [place, added] = seconds_.emplace(run.benchmark_name(), seconds);
            if (!added)
                place->second = std::min(place->second, seconds);
        }
    }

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
        const auto conversion = seconds(runName("WholeConversion", rectangle, largeSize));
        const auto sax = seconds(runName("BareLibxml2SAX", rectangle, largeSize));
        if (conversion > 0 && sax > 0)
            std::printf("Whole conversion over a bare SAX pass, %s at %.2f MB (at most 5): %.2f\n",
                        rectangle.label.c_str(), megabytes(rectangle, largeSize), conversion / sax);
    }

private:
    double seconds(const std::string& name) const
    {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? 0 : found->second;
    }
    static double megabytes(const Corpus& corpus, std::size_t size) { return double(document(corpus, size).size()) / megabyte; }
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
    benchmark::RegisterBenchmark(runName("BareLibxml2SAX", rectangle, largeSize).c_str(), BareLibxml2SAX, rectangle,
                                 largeSize)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    FiguresReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
