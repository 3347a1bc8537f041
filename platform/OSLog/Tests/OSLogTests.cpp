/*
 * Sends one message of each type through os_log into a capture sink, then checks the stored
 * entries and the priority and text they would give syslog.
 */
#include "OSLog/OSLog.h"

#include <gtest/gtest.h>

#include <syslog.h>
#include <vector>

namespace {

TEST(OSLogTest, CaptureSinkReceivesWhatSyslogWouldGet)
{
    std::vector<OSLogEntry> entries;
    OSLogSetCaptureSink([&](const OSLogEntry& entry) { entries.push_back(entry); });
    OSLog log("com.qor.Editor", "com.qor.textKit");
    int image = 0;
    // The last pair uses a value outside the enum to pin the fallback to LOG_NOTICE.
    const std::vector<std::pair<OSLogType, int>> types = {
        {OSLogType::default_, LOG_NOTICE}, {OSLogType::info, LOG_INFO},  {OSLogType::debug, LOG_DEBUG},
        {OSLogType::error, LOG_ERR},       {OSLogType::fault, LOG_CRIT}, {static_cast<OSLogType>(0x42), LOG_NOTICE},
    };
    for (const auto& [type, priority] : types)
        os_log(log, type, "Done", &image);
    // The sink refers to the local vector, so it must be removed before the test returns.
    OSLogSetCaptureSink({});

    ASSERT_EQ(entries.size(), types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(entries[i].subsystem, "com.qor.Editor");
        EXPECT_EQ(entries[i].category, "com.qor.textKit");
        EXPECT_EQ(entries[i].type, types[i].first);
        EXPECT_EQ(entries[i].syslogPriority(), types[i].second);
        EXPECT_EQ(entries[i].syslogText(), "[com.qor.textKit] Done");
        EXPECT_EQ(entries[i].dso, &image);
    }
}

} // namespace
