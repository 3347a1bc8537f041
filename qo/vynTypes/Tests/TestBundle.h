#pragma once
// A bundle folder made for a test, with the given information file.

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
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("vynTypesTests-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".bundle");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Info.json") << info.dump();
    auto bundle = std::make_shared<Bundle>(folder.string());
    std::filesystem::remove_all(folder);
    return bundle;
}

} // namespace qo::testing
