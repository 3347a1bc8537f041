/*
 * Builds document nodes by hand and records log output for tests to read back. A global test
 * environment installs the capturing logger class before the first test, and its loggers append to
 * one process-wide buffer only between the construction and destruction of a LogCapture. The
 * buffer and its switch are shared, so captures must not overlap: a second one drops the first
 * one's lines, and whichever ends first stops the recording for both.
 */
#include "Support/ModelTestSupport.h"

#include "vynRuntime/Logger.h"

#include <gtest/gtest.h>

#include <mutex>

namespace ondrix::test {

namespace {

std::mutex gLock;
bool gCapturing = false;
std::vector<CapturedLine> gLines;

class CapturingLogger : public qo::Logger {
public:
    using Logger::Logger;

    void log(qo::LogLevel level, std::string_view name, std::string_view message, Tag, Tag,
             const std::optional<qo::LogDetails>&, std::string_view function, std::string_view file,
             std::uint64_t line, qo::ImageHandle) override
    {
        std::lock_guard guard(gLock);
        if (!gCapturing)
            return;
        // Every level except error is recorded as "other", so tests can tell errors from the rest
        // but no finer.
        gLines.push_back({std::string(name), level == qo::LogLevel::error ? "error" : "other", std::string(message),
                          std::string(function), std::string(file), line});
    }
};

// Loggers of the model are made once per process, so the capturing class goes in before any test runs.
class CapturingLoggerEnvironment : public ::testing::Environment {
public:
    void SetUp() override { qo::Logger::setLoggerClass(qo::Logger::factory<CapturingLogger>()); }
};

// The static initializer registers the environment before main runs the tests; googletest owns the
// object and deletes it.
[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new CapturingLoggerEnvironment);

}  // namespace

std::shared_ptr<qo::TagNode> tag(std::string name, qo::NodeAttributes attributes,
                                 std::vector<std::shared_ptr<qo::Node>> children, qo::NodeLocalion at)
{
    auto node = std::make_shared<qo::TagNode>(qo::TagType(std::move(name)), std::move(attributes), at);
    // Parents are set while `children` still holds the nodes, because the move below empties it.
    for (const auto& child : children)
        child->setParent(node);
    node->setNodes(std::move(children));
    return node;
}

std::shared_ptr<qo::CommentNode> comment(std::string text)
{
    return std::make_shared<qo::CommentNode>(std::move(text), qo::NodeLocalion{0, 0});
}

LogCapture::LogCapture()
{
    std::lock_guard guard(gLock);
    gLines.clear();
    gCapturing = true;
}

LogCapture::~LogCapture()
{
    std::lock_guard guard(gLock);
    gCapturing = false;
    gLines.clear();
}

std::vector<CapturedLine> LogCapture::lines() const
{
    std::lock_guard guard(gLock);
    return gLines;
}

}  // namespace ondrix::test
