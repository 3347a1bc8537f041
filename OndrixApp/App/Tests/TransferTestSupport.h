#pragma once
// A fixture for the background sessions' tests: in-memory settings with the prefix "qor", a fresh
// state folder for the spools, the "offline" environment and a captured "Main" log.
#include "../../Tests/InMemorySettingsTest.h"
#include "../../Tests/TestLogCapture.h"

#include "OndrixApp/App.h"

#include "TestSupport/TemporaryDirectory.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace ondrix::test {

class TransferTest : public InMemorySettingsTest {
protected:
    void SetUp() override
    {
        InMemorySettingsTest::SetUp();
        setenv("XDG_STATE_HOME", state_.path().c_str(), 1);
        App::setServerEnvironment(EnvironmentName::offline);
        App::setShouldUseBackgroundURLSessions(true);
    }
    void TearDown() override
    {
        App::setServerEnvironment(EnvironmentName::prod);
        App::setShouldUseBackgroundURLSessions(true);
        unsetenv("XDG_STATE_HOME");
        InMemorySettingsTest::TearDown();
    }

    std::vector<std::string> mainLines() const { return log_.messages("Main"); }

    // Waits until the "Main" log has a line for which the predicate holds.
    template <class Predicate>
    bool waitForLineWhere(Predicate predicate, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const
    {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            auto lines = mainLines();
            if (std::any_of(lines.begin(), lines.end(), predicate))
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    bool waitForLine(const std::string& line) const
    {
        return waitForLineWhere([&](const std::string& candidate) { return candidate == line; });
    }

    // The lines of the given level, in order.
    std::vector<std::string> linesAt(qo::LogLevel level) const
    {
        std::vector<std::string> result;
        for (const auto& line : log_.lines())
            if (line.logger == "Main" && line.level == level)
                result.push_back(line.message);
        return result;
    }

    testsupport::TemporaryDirectory state_;
    TestLogCapture log_;
};

}  // namespace ondrix::test
