#include "AppKit/NSWorkspace.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

// PATH set to the value while it lives.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& value)
    {
        if (const char* path = std::getenv("PATH")) saved_ = path;
        setenv("PATH", value.c_str(), 1);
    }
    ~ScopedPath()
    {
        if (saved_) setenv("PATH", saved_->c_str(), 1);
        else unsetenv("PATH");
    }

private:
    std::optional<std::string> saved_;
};

bool waitForFile(const std::string& path)
{
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(path);
}

}  // namespace

// A browser that stays in the foreground, as a stand-in opener that sleeps half a minute: opening returns while
// it still sleeps, and it got the address as its one argument.
TEST(NSWorkspaceOpen, ReturnsAtOnceWhileTheOpenerRunsOn)
{
    testsupport::TemporaryDirectory folder;
    std::string opener = folder.writeFile("bin/xdg-open",
                                          "#!/bin/sh\n"
                                          "echo $$ > \"" + folder / "pid" + "\"\n"
                                          "printf '%s|' \"$@\" > \"" + folder / "arguments" + "\"\n"
                                          "sleep 30\n"
                                          "touch \"" + folder / "ended" + "\"\n");
    chmod(opener.c_str(), 0755);
    ScopedPath path(folder / "bin" + ":" + std::getenv("PATH"));

    auto url = URL::URLWithString("https://site.test/products/ondrix/releases.html?a=1&b=$(true)");
    ASSERT_TRUE(url);
    EXPECT_TRUE(NSWorkspace::sharedWorkspace().open(*url));
    ASSERT_TRUE(waitForFile(folder / "arguments")) << "the opener never started";
    EXPECT_FALSE(std::filesystem::exists(folder / "ended"));
    EXPECT_EQ(folder.readFile("arguments"), "https://site.test/products/ondrix/releases.html?a=1&b=$(true)|");
    std::string pid = folder.readFile("pid");
    ASSERT_FALSE(pid.empty());
    kill(std::stoi(pid), SIGTERM);
}

TEST(NSWorkspaceOpen, AnOpenerThatCannotStartIsAFailure)
{
    testsupport::TemporaryDirectory folder;
    ScopedPath path(folder.path());
    EXPECT_FALSE(NSWorkspace::sharedWorkspace().open(*URL::URLWithString("https://site.test/")));
}
