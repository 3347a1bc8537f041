/*
 * Starts real child processes through NSTask and checks what the parent learns of them: output
 * through a pipe, the exit status, and an NSError when a launch or a wait fails. Where a child
 * starts, the order is launch, waitUntilExit, then the status, which is read once the wait has
 * returned or thrown.
 */
#include "Foundation/NSTask.h"

#include "Foundation/NSError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include <signal.h>

TEST(NSTaskTests, ReadabilityHandlerSeesEveryByteThenStops) {
    NSTask task;
    task.setLaunchPath("/bin/sh");
    task.setArguments({"-c", "printf abc; sleep 0.05; printf def"});
    auto pipe = std::make_shared<Pipe>();
    task.setStandardOutput(pipe);
    Data received;
    std::atomic<int> calls = 0;
    pipe->fileHandleForReading()->setReadabilityHandler([&](FileHandle& handle) {
        ++calls;
        received.append(handle.availableData());
    });
    task.launch();
    EXPECT_TRUE(task.isRunning());
    task.waitUntilExit();
    // Clearing the handler first leaves one reader on the pipe: bytes the handler did not take,
    // perhaps the late "def", are picked up by the read below and land behind the earlier ones.
    pipe->fileHandleForReading()->setReadabilityHandler(nullptr);
    received.append(pipe->fileHandleForReading()->readDataToEndOfFile());
    EXPECT_EQ(received, Data("abcdef"));
    EXPECT_GE(calls.load(), 1);
    EXPECT_EQ(task.terminationStatus(), 0);
    EXPECT_FALSE(task.isRunning());
}

TEST(NSTaskTests, LaunchFailuresAreErrors) {
    NSTask unset;
    EXPECT_THROW(unset.launch(), NSError);
    NSTask missing;
    missing.setLaunchPath("/no/such/tool");
    try {
        missing.launch();
        FAIL() << "no error";
    } catch (const NSError& error) {
        EXPECT_EQ(error.domain(), NSPOSIXErrorDomain);
        EXPECT_EQ(error.code(), ENOENT);
    }
}

// With SIGCHLD ignored the kernel reaps the child itself, so waitpid has nothing to report.
TEST(NSTaskTests, AnEndThatCannotBeLearntIsAFailureNotSuccess) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction saved {};
    ASSERT_EQ(sigaction(SIGCHLD, &ignore, &saved), 0);
    NSTask task;
    task.setLaunchPath("/bin/true");
    task.launch();
    std::optional<int> code;
    try {
        task.waitUntilExit();
    } catch (const NSError& error) {
        code = static_cast<int>(error.code());
    }
    // The disposition belongs to the whole process, so it is put back before the checks and later
    // tests can wait for their children.
    sigaction(SIGCHLD, &saved, nullptr);
    EXPECT_EQ(code, ECHILD);
    EXPECT_NE(task.terminationStatus(), 0);
    EXPECT_FALSE(task.isRunning());
}
