// Inputs the fuzz targets once failed on, kept so that the plain suite runs them: Fixtures/convert/
// through the converter, Fixtures/convert/ and Fixtures/xml/ through the reader.

#include "OndrixFuzz/FuzzProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The sort gives a steady order, since directory_iterator promises none. Names starting with a dot
// are passed over, so a placeholder can keep a folder in place. A missing folder throws.
std::vector<fs::path> fixtures(const char* folder)
{
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(fs::path(ONDRIX_TEST_DIR) / "Fixtures" / folder))
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with("."))
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::uint8_t> bytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // The two iterators select the range constructor. A file that cannot be opened gives an empty
    // vector, so the check would then run on zero bytes.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class FuzzRegressionTests : public testing::Test {
protected:
    // Runs once, before the first test of the suite.
    static void SetUpTestSuite() { ondrix::fuzz::silenceLogging(); }
};

TEST_F(FuzzRegressionTests, ConverterHoldsOnEveryKeptInput)
{
    for (const auto& path : fixtures("convert")) {
        const auto input = bytes(path);
        // EXPECT_EQ does not stop the loop, so one run names each file that fails.
        EXPECT_EQ(ondrix::fuzz::checkConversion(input.data(), input.size()), std::nullopt) << path.filename();
    }
}

TEST_F(FuzzRegressionTests, ReaderHoldsOnEveryKeptInput)
{
    for (const char* folder : {"convert", "xml"})
        for (const auto& path : fixtures(folder)) {
            const auto input = bytes(path);
            EXPECT_EQ(ondrix::fuzz::checkReading(input.data(), input.size()), std::nullopt) << path.filename();
        }
}

}  // namespace
