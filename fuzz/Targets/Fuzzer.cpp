// The libFuzzer entry of a fuzz target: ONDRIX_FUZZ_CHECK names the property it checks over any bytes
// (checkConversion for fuzz/convert, checkReading for fuzz/xml), ONDRIX_FUZZ_NAME the target.

#include "OndrixFuzz/FuzzProperties.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ondrix::fuzz::silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (const auto failure = ondrix::fuzz::ONDRIX_FUZZ_CHECK(bytes, size)) {
        std::fprintf(stderr, "%s: %s\n", ONDRIX_FUZZ_NAME, failure->c_str());
        std::abort();
    }
    return 0;
}
