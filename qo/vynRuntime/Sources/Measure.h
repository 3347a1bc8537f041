#pragma once
// Timing kit: benchmarkOnce times one run when "app.runtime.isBenchmarkingEnabled" asks for it;
// measure times a block over rounds, marks the timed rounds as a "Bench" signpost interval of the
// "qor" points of interest, and prints the mean and standard deviation per round.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qo {

namespace detail {

bool isBenchmarkingEnabled();
void printBenchmark(std::optional<std::string_view> label, double milliseconds);
void printMeasureStart(std::optional<std::string_view> label);
void printRoundMark();
void printMeasureSummary(const std::vector<double>& roundMilliseconds);
// The identifier of the interval that begins; the end takes it back with the same label.
std::uint64_t beginMeasureInterval(std::optional<std::string_view> label);
void endMeasureInterval(std::uint64_t id, std::optional<std::string_view> label);

inline double millisecondsBetween(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end)
{
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()) / 1e6;
}

} // namespace detail

// Runs the block and returns its value; prints "<label>: <ms>ms" when benchmarking is on.
// A block that throws passes its failure on and nothing is printed.
template <class Block>
std::invoke_result_t<Block&> benchmarkOnce(std::optional<std::string_view> label, Block&& block)
{
    if (!detail::isBenchmarkingEnabled())
        return block();
    auto start = std::chrono::steady_clock::now();
    if constexpr (std::is_void_v<std::invoke_result_t<Block&>>) {
        block();
        detail::printBenchmark(label, detail::millisecondsBetween(start, std::chrono::steady_clock::now()));
    } else {
        auto value = block();
        detail::printBenchmark(label, detail::millisecondsBetween(start, std::chrono::steady_clock::now()));
        return value;
    }
}

// Two untimed runs, then `rounds` rounds of `iterations` runs each, one dot per round. A block that
// throws passes its failure on, leaving the dots and the signpost interval unfinished.
template <class Block>
void measure(std::optional<std::string_view> label, int iterations, int rounds, Block&& block)
{
    detail::printMeasureStart(label);
    block();
    block();
    auto interval = detail::beginMeasureInterval(label);
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        detail::printRoundMark();
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < iterations; ++i)
            block();
        times.push_back(detail::millisecondsBetween(start, std::chrono::steady_clock::now()));
    }
    detail::endMeasureInterval(interval, label);
    detail::printMeasureSummary(times);
}

template <class Block>
void measure(std::optional<std::string_view> label, int iterations, Block&& block)
{
    measure(label, iterations, 10, std::forward<Block>(block));
}

template <class Block>
void measure(std::optional<std::string_view> label, Block&& block)
{
    measure(label, 1, 10, std::forward<Block>(block));
}

} // namespace qo
