// fuzz/xml: the XML reader, the located node tree and the tokenizer over any bytes (see checkReading).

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
    if (const auto failure = ondrix::fuzz::checkReading(bytes, size)) {
        std::fprintf(stderr, "fuzz/xml: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
