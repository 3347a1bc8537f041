#pragma once
// Captures the lines written through any logger while a TestLogCapture is alive. Loggers are made
// once per process, so the capturing logger class is installed before any test runs.
#include "vynRuntime/Logger.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace ondrix::test {

struct CapturedLine {
    std::string logger;
    qo::LogLevel level;
    std::string message;
};

class TestLogCapture {
public:
    TestLogCapture()
    {
        std::lock_guard guard(state().lock);
        state().capturing = true;
        state().lines.clear();
    }
    ~TestLogCapture()
    {
        std::lock_guard guard(state().lock);
        state().capturing = false;
    }

    std::vector<CapturedLine> lines() const
    {
        std::lock_guard guard(state().lock);
        return state().lines;
    }
    std::vector<std::string> messages(const std::string& logger) const
    {
        std::vector<std::string> result;
        for (const auto& line : lines())
            if (line.logger == logger)
                result.push_back(line.message);
        return result;
    }

private:
    struct State {
        std::mutex lock;
        bool capturing = false;
        std::vector<CapturedLine> lines;
    };
    static State& state()
    {
        static State shared;
        return shared;
    }

    class Logger : public qo::Logger {
    public:
        using qo::Logger::Logger;
        void log(qo::LogLevel level, std::string_view name, std::string_view message, Tag, Tag,
                 const std::optional<qo::LogDetails>&, std::string_view, std::string_view, std::uint64_t,
                 qo::ImageHandle) override
        {
            std::lock_guard guard(state().lock);
            if (state().capturing)
                state().lines.push_back({std::string(name), level, std::string(message)});
        }
    };

    class Environment : public ::testing::Environment {
    public:
        void SetUp() override { qo::Logger::setLoggerClass(qo::Logger::factory<Logger>()); }
    };

    inline static const auto* const environment_ = ::testing::AddGlobalTestEnvironment(new Environment);
};

}  // namespace ondrix::test
