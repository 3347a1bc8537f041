#pragma once
// The corpus of real documents that lies beside the source tree, in ../shared/corpus.

#include <filesystem>
#include <optional>
#include <vector>

namespace testsupport {

// The corpus folder next to the given source tree, if it is there.
std::optional<std::filesystem::path> corpusFolder(const std::filesystem::path& sourceTree);

// True when the environment demands the corpus (ONDRIX_REQUIRE_CORPUS=1): a test that needs it then fails
// where it would otherwise skip, and a list of documents never leaves it out.
bool corpusRequired();

// Every .xib and .storyboard under the folder, sorted; none when there is no such folder.
std::vector<std::filesystem::path> interfaceDocumentsUnder(const std::filesystem::path& folder);

}  // namespace testsupport

// The corpus folder of this source tree, or the current test skipped, or failed when the corpus is required.
#define ONDRIX_NEED_CORPUS(folder)                                                              \
    const auto folder##Found = ::testsupport::corpusFolder(ONDRIX_SOURCE_DIR);                   \
    if (!folder##Found) {                                                                        \
        if (::testsupport::corpusRequired())                                                     \
            FAIL() << "no corpus next to the source tree and ONDRIX_REQUIRE_CORPUS=1";           \
        GTEST_SKIP() << "no corpus next to the source tree";                                     \
    }                                                                                            \
    const std::filesystem::path folder = *folder##Found
