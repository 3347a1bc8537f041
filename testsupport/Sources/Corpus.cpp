/*
 * Looks for a folder of sample documents at two fixed places relative to a source tree, tells
 * whether the environment makes it mandatory, and lists the interface documents below a folder.
 */
#include "Corpus.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace testsupport {

std::optional<std::filesystem::path> corpusFolder(const std::filesystem::path& sourceTree)
{
    // Beside the checkout, or beside the folder that holds it (a worktree one level down).
    for (const char* relative : {"../shared/corpus", "../../shared/corpus"}) {
        const auto folder = sourceTree / relative;
        std::error_code error;
        // With an error_code, a missing or unreadable candidate counts as absent instead of
        // throwing, so the loop goes on to the next place.
        if (std::filesystem::is_directory(folder, error))
            return folder.lexically_normal();
    }
    return std::nullopt;
}

bool corpusRequired()
{
    const char* value = std::getenv("ONDRIX_REQUIRE_CORPUS");
    return value && std::string_view(value) == "1";
}

std::vector<std::filesystem::path> interfaceDocumentsUnder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> documents;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return documents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".xib" || extension == ".storyboard"))
            documents.push_back(entry.path());
    }
    // Directory iteration has no specified order, so sorting gives callers the same sequence on
    // each run.
    std::sort(documents.begin(), documents.end());
    return documents;
}

}  // namespace testsupport
