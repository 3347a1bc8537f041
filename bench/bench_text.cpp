// Converting positions between text modes over a whole document must be linear in its length: each
// conversion uses the string's position index, never a walk from the start. The per-byte rate of
// every benchmark below stays flat from 1 MB to 16 MB, and the fitted complexity is O(N).

#include "vynFoundationTypes/QORTextRange.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An interface-document-like text of about `megabytes` MB with multi-byte letters, emoji, combining
// accents and CR LF line ends.
std::string documentText(std::int64_t megabytes) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<document>\r\n";
    const std::size_t target = std::size_t(megabytes) * 1024 * 1024;
    for (int i = 0; text.size() < target; ++i) {
        text += "  <view id=\"v" + std::to_string(i) + "\" title=\"Caf\xC3\xA9 \xF0\x9F\x91\x8D\" note=\"e\xCC\x81t\xC3\xA9\">\r\n";
        text += "    <rect key=\"frame\" x=\"0\" y=\"0\" width=\"320\" height=\"44\"/>\r\n  </view>\r\n";
    }
    return text + "</document>\r\n";
}

// Scalar-aligned UTF-16 offsets, one per tag, in document order.
std::vector<NSInteger> tagOffsets(const NSString& text) {
    std::vector<NSInteger> offsets;
    const std::u16string& units = text.utf16();
    for (std::size_t i = 0; i < units.size(); ++i)
        if (units[i] == u'<') offsets.push_back(NSInteger(i));
    return offsets;
}

// Builds the position index ahead, so that a benchmark times the conversions alone.
void buildIndex(const NSString& text) {
    benchmark::DoNotOptimize(text.count(NSString::View::unicodeScalars));
    benchmark::DoNotOptimize(text.count(NSString::View::characters));
}

void setRates(benchmark::State& state, std::size_t bytes, std::size_t items) {
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
    state.SetItemsProcessed(std::int64_t(state.iterations() * items));
    state.SetComplexityN(std::int64_t(bytes));
}

// A fresh string each time: decoding plus building the index with the first conversions.
void BM_DecodeAndIndex(benchmark::State& state) {
    const std::string utf8 = documentText(state.range(0));
    for (auto _ : state) {
        const NSString text(utf8);
        benchmark::DoNotOptimize(text.count(NSString::View::utf8));
        benchmark::DoNotOptimize(text.count(NSString::View::characters));
    }
    setRates(state, utf8.size(), 1);
}

// Every tag position converted from UTF-16 to each other mode, as the XML reader and the preview do.
void BM_ConvertTagPositions(benchmark::State& state) {
    const std::string utf8 = documentText(state.range(0));
    const NSString text(utf8);
    const std::vector<NSInteger> offsets = tagOffsets(text);
    buildIndex(text);
    for (auto _ : state) {
        for (NSInteger offset : offsets) {
            benchmark::DoNotOptimize(qo::QORTextIndex::convert(offset, qo::QORTextMode::utf16, qo::QORTextMode::utf8, text));
            benchmark::DoNotOptimize(
                qo::QORTextIndex::convert(offset, qo::QORTextMode::utf16, qo::QORTextMode::unicodeScalars, text));
            benchmark::DoNotOptimize(qo::QORTextIndex::convert(offset, qo::QORTextMode::utf16, qo::QORTextMode::characters, text));
        }
    }
    setRates(state, utf8.size(), offsets.size() * 3);
}

// The way back: offsets counted in characters, scalars and UTF-8 bytes converted to UTF-16.
void BM_ConvertToUTF16(benchmark::State& state) {
    const std::string utf8 = documentText(state.range(0));
    const NSString text(utf8);
    const NSInteger characters = text.count(NSString::View::characters);
    const NSInteger scalars = text.count(NSString::View::unicodeScalars);
    const NSInteger bytes = text.count(NSString::View::utf8);
    constexpr NSInteger stride = 37;
    buildIndex(text);
    for (auto _ : state) {
        for (NSInteger k = 0; k < characters; k += stride)
            benchmark::DoNotOptimize(qo::QORTextIndex::convert(k, qo::QORTextMode::characters, qo::QORTextMode::utf16, text));
        for (NSInteger k = 0; k < scalars; k += stride)
            benchmark::DoNotOptimize(qo::QORTextIndex::convert(k, qo::QORTextMode::unicodeScalars, qo::QORTextMode::utf16, text));
        for (NSInteger k = 0; k < bytes; k += stride)
            benchmark::DoNotOptimize(qo::QORTextIndex::convert(k, qo::QORTextMode::utf8, qo::QORTextMode::utf16, text));
    }
    setRates(state, utf8.size(), std::size_t((characters + scalars + bytes) / stride));
}

// Ranges of every tag in characters, turned into NSRanges.
void BM_RangeToNSRange(benchmark::State& state) {
    const std::string utf8 = documentText(state.range(0));
    const NSString text(utf8);
    std::vector<qo::QORTextRange> ranges;
    const std::vector<NSInteger> offsets = tagOffsets(text);
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        if (auto r = qo::QORTextRange(qo::QORTextMode::utf16, offsets[i], offsets[i + 1]).converted(qo::QORTextMode::characters, text))
            ranges.push_back(*r);
    buildIndex(text);
    for (auto _ : state)
        for (const qo::QORTextRange& range : ranges) benchmark::DoNotOptimize(range.nsRange(text));
    setRates(state, utf8.size(), ranges.size());
}

}  // namespace

BENCHMARK(BM_DecodeAndIndex)->RangeMultiplier(4)->Range(1, 16)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ConvertTagPositions)->RangeMultiplier(4)->Range(1, 16)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ConvertToUTF16)->RangeMultiplier(4)->Range(1, 16)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_RangeToNSRange)->RangeMultiplier(4)->Range(1, 16)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
