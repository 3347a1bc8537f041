// fuzz/convert: the whole converter over any bytes (see checkConversion).

#include "OndrixFuzz/FuzzProperties.h"

#include <cstdio>
#include <cstdlib>

// libFuzzer calls this once before the first input, so logging is already silent when
// checkConversion runs.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ondrix::fuzz::silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (const auto failure = ondrix::fuzz::checkConversion(bytes, size)) {
        std::fprintf(stderr, "fuzz/convert: %s\n", failure->c_str());
        // The abort makes libFuzzer treat the input as a crash and save it.
        std::abort();
    }
    return 0;
}
