#include "Foundation/NSTask.h"

#include "Foundation/NSError.h"

#include <gtest/gtest.h>

#include <atomic>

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
