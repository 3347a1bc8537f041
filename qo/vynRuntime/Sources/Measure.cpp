/*
 * Supplies the untemplated half of the timing kit: it prints results to standard output and marks
 * measured intervals as signposts. The measure template calls these in a fixed order: start line,
 * interval begin, one mark per round, interval end, summary. Each print flushes, so output appears
 * while the timed code is still running.
 */
#include "vynRuntime/Measure.h"

#include "vynRuntime/RuntimeInfo.h"

#include "OSLog/OSLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace qo::detail {

bool isBenchmarkingEnabled()
{
    // Reads the environment on each call, unlike the cached flags, so a change applies to the next
    // benchmark.
    return RuntimeInfo::flag(RuntimeInfo::Flag::isBenchmarkingEnabled, false);
}

void printBenchmark(std::optional<std::string_view> label, double milliseconds)
{
    // A string_view need not end in a zero byte, which %s requires, so the label is copied.
    std::string name(label.value_or("Benchmark"));
    std::printf("%s: %.3fms\n", name.c_str(), milliseconds);
    std::fflush(stdout);
}

void printMeasureStart(std::optional<std::string_view> label)
{
    if (!label)
        return;
    std::string name(*label);
    std::printf("%s:\n", name.c_str());
    std::fflush(stdout);
}

void printRoundMark()
{
    std::fputs(".", stdout);
    // Dots carry no newline, so without the flush a buffered stream could hold them back until the
    // summary.
    std::fflush(stdout);
}

void printMeasureSummary(const std::vector<double>& roundMilliseconds)
{
    double count = static_cast<double>(roundMilliseconds.size());
    double sum = 0;
    double sumOfSquares = 0;
    for (double x : roundMilliseconds) {
        sum += x;
        sumOfSquares += x * x;
    }
    // Mean and population deviation come from two running sums. Times 1 and 3 give sum 4 and
    // squares 10, so the mean is 2, the variance 10 / 2 - 4 = 1 and the deviation 1.
    double mean = sum / count;
    // Rounding can push the variance of equal times just below zero.
    double deviation = std::sqrt(std::max(0.0, sumOfSquares / count - mean * mean));
    std::printf(" %.3fms \u00B1 %.3fms (mean \u00B1 SD)\n", mean, deviation);
    std::fflush(stdout);
}

namespace {

// Built on first use and shared, so the begin and end signposts go to the same log.
const OSLog& measureLog()
{
    static const OSLog log("qor", OSLog::pointsOfInterest);
    return log;
}

std::optional<std::string> intervalMessage(std::optional<std::string_view> label)
{
    return label ? std::optional<std::string>(std::string(*label)) : std::nullopt;
}

} // namespace

// The returned identifier ties the end to this begin and keeps overlapping intervals apart.
std::uint64_t beginMeasureInterval(std::optional<std::string_view> label)
{
    auto id = os_signpost_id_generate(measureLog());
    os_signpost(OSSignpostType::intervalBegin, measureLog(), "Bench", id, intervalMessage(label));
    return id;
}

void endMeasureInterval(std::uint64_t id, std::optional<std::string_view> label)
{
    os_signpost(OSSignpostType::intervalEnd, measureLog(), "Bench", id, intervalMessage(label));
}

} // namespace qo::detail
