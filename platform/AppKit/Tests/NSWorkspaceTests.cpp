#include "AppKit/NSWorkspace.h"

#include "Dispatch/MainLoop.h"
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

// What the completion of one open told, once it ran on the main queue; nothing when it did not run in time.
std::optional<bool> openedAnswer(const URL& url, double patience, std::chrono::milliseconds wait)
{
    std::optional<bool> answer;
    NSWorkspace::sharedWorkspace().open(url, [&](bool opened) { answer = opened; }, patience);
    MainLoop::runUntil([&] { return answer.has_value(); }, wait);
    return answer;
}

// A browser that stays in the foreground, as a stand-in opener that sleeps half a minute: opening returns while
// it still sleeps, with the address as its one argument, and tells that it opened once the patience is over.
TEST(NSWorkspaceOpen, ReturnsAtOnceAndAnOpenerStillRunningAfterThePatienceHasOpened)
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
    std::optional<bool> answer;
    NSWorkspace::sharedWorkspace().open(*url, [&](bool opened) { answer = opened; }, 0.5);
    ASSERT_TRUE(waitForFile(folder / "arguments")) << "the opener never started";
    EXPECT_FALSE(std::filesystem::exists(folder / "ended"));
    EXPECT_EQ(folder.readFile("arguments"), "https://site.test/products/ondrix/releases.html?a=1&b=$(true)|");
    EXPECT_FALSE(answer) << "not before the patience is over";
    EXPECT_TRUE(MainLoop::runUntil([&] { return answer.has_value(); }, std::chrono::seconds(5)));
    EXPECT_EQ(answer, true);
    std::string pid = folder.readFile("pid");
    ASSERT_FALSE(pid.empty());
    kill(std::stoi(pid), SIGTERM);
}

// The opener's ending is the answer: status 0 opened the address, any other status (no handler, no browser) or
// an opener that cannot start did not.
TEST(NSWorkspaceOpen, TheOpenersEndingTellsWhetherTheAddressWasOpened)
{
    struct Case {
        const char* name;
        std::optional<std::string> script;
        bool opened;
    } cases[] = {
        {"status 0", "#!/bin/sh\nexit 0\n", true},
        {"status 3, no handler", "#!/bin/sh\nexit 3\n", false},
        {"killed", "#!/bin/sh\nkill -9 $$\n", false},
        {"no opener", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TemporaryDirectory folder;
        if (c.script) chmod(folder.writeFile("bin/xdg-open", *c.script).c_str(), 0755);
        else std::filesystem::create_directories(folder / "bin");
        ScopedPath path(folder / "bin");
        EXPECT_EQ(openedAnswer(*URL::URLWithString("https://site.test/"), 5, std::chrono::seconds(4)), c.opened);
    }
}
