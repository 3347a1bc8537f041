/*
 * Checks that OSLogger passes its formatted lines to the system log, with the subsystem built from
 * the process name and the category from the logger name. Entries are recorded through a capture
 * sink. Process name, logger class and global level are static settings of Logger, so whatever a
 * test changes has to be put back before the next one runs.
 */
#include "vynFoundationLogging/OSLogger.h"

#include "OSLog/OSLog.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qo;

namespace {

class OSLoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OSLogSetCaptureSink([this](const OSLogEntry& entry) { entries.push_back(entry); });
    }
    void TearDown() override
    {
        OSLogSetCaptureSink({});
        Logger::setProcessName("App");
        Logger::setLoggerClass(Logger::factory<Logger>());
    }

    std::vector<OSLogEntry> entries;
};

TEST_F(OSLoggerTest, SendsFormattedLinesUnderProcessAndLoggerName)
{
    Logger::setProcessName("Editor");
    // The class has to be set before create(), which builds whatever logger the registered factory
    // makes.
    Logger::setLoggerClass(Logger::factory<OSLogger>());
    auto logger = Logger::create("textKit");
    ASSERT_NE(dynamic_cast<OSLogger*>(logger.get()), nullptr);

    logger->verbose("Parsed", LogDetails{{"n", 3}}, "xml");
    logger->warn("Slow");
    logger->info("Done");
    logger->error("Failed");

    // The number in each prefix counts this logger's messages from 1. Warnings are sent with the
    // info type, so only their W and sign set them apart.
    const std::vector<std::pair<OSLogType, std::string>> expected = {
        {OSLogType::debug, "[V000001]{xml}{---} ** OSLoggerTests.cpp:"},
        {OSLogType::info, "[W000002]{---}{---} ⚠️ OSLoggerTests.cpp:"},
        {OSLogType::info, "[I000003]{---}{---} ✅ OSLoggerTests.cpp:"},
        {OSLogType::error, "[E000004]{---}{---} ‼️ OSLoggerTests.cpp:"},
    };
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].subsystem, "com.qor.Editor");
        EXPECT_EQ(entries[i].category, "com.qor.textKit");
        EXPECT_EQ(entries[i].type, expected[i].first);
        EXPECT_TRUE(entries[i].message.starts_with(expected[i].second)) << entries[i].message;
        // Each entry carries the image that made the call, here the test's own, and not one chosen
        // inside the logger.
        EXPECT_EQ(entries[i].dso, static_cast<const void*>(&__dso_handle));
    }
    // Detail lines travel with their message.
    EXPECT_NE(entries[0].message.find(" Parsed\n[V000001]{xml}{---} ** "), std::string::npos);
    EXPECT_TRUE(entries[0].message.ends_with(" - n='3'"));
}

TEST_F(OSLoggerTest, HandlesAreMadeOncePerCategory)
{
    Logger::setProcessName("Editor");
    OSLogger logger("textKit", LogLevel::verbose);
    auto first = logger.osLog("textKit");
    // A handle keeps the subsystem it was made with: textKit stays under Editor, while ui, first
    // asked for after the change, gets Other.
    Logger::setProcessName("Other");
    EXPECT_EQ(logger.osLog("textKit"), first);
    auto other = logger.osLog("ui");
    EXPECT_NE(other, first);
    EXPECT_EQ(other->subsystem(), "com.qor.Other");
    EXPECT_EQ(other->category(), "com.qor.ui");
    EXPECT_EQ(first->subsystem(), "com.qor.Editor");
}

TEST_F(OSLoggerTest, FilterStillApplies)
{
    Logger::setGlobalLevel(LogLevel::info);
    OSLogger logger("x", LogLevel::verbose);
    logger.verbose("hidden");
    logger.info("shown");
    // TearDown does not reset the level, so it is restored here, ahead of the ASSERT that could
    // end the test early.
    Logger::setGlobalLevel(LogLevel::verbose);
    ASSERT_EQ(entries.size(), 1u);
    // The hidden message used up no number, so the first one shown is still 000001.
    EXPECT_TRUE(entries[0].message.starts_with("[I000001]"));
}

} // namespace
