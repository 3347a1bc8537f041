/*
 * Writes a temporary bundle folder from a JSON object, loads a Bundle from it and deletes the
 * folder before returning, so callers get a bundle that no longer has files on disk.
 */
#pragma once
// A bundle folder made for a test, with an information file holding the given texts and integers.

#include "Foundation/Bundle.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace qo::testing {

inline std::shared_ptr<Bundle> bundleWithInfo(const nlohmann::json& info)
{
    // The process id keeps parallel test processes apart, and the counter keeps calls within one
    // process apart.
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("vynTypesTests-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".bundle");
    std::filesystem::create_directories(folder);
    std::ofstream plist(folder / "Info.plist");
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    for (const auto& [key, value] : info.items())
        if (value.is_string())
            plist << "<key>" << key << "</key><string>" << value.get<std::string>() << "</string>";
        else
            plist << "<key>" << key << "</key><integer>" << value.dump() << "</integer>";
    plist << "</dict></plist>\n";
    // Closing flushes the text, so the bundle created next can read the complete file.
    plist.close();
    auto bundle = std::make_shared<Bundle>(folder.string());
    // Must come after the bundle is constructed, which needs the folder.
    std::filesystem::remove_all(folder);
    return bundle;
}

} // namespace qo::testing
