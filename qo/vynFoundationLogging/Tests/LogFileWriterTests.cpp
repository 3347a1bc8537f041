/*
 * Runs the log writer against a real temporary folder and checks file names, contents, permissions
 * and printed diagnostics. The fixture supplies a fixed, advancing clock and synchronous writes,
 * so names are predictable and files can be read right after a write. Old logs are faked by
 * creating files with earlier stamps before the writer is built. Several tests put the writer in
 * an inner scope, because its destructor must finish before the output or the files are examined.
 */
#include "vynFoundationLogging/LogFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace qo;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;
namespace fs = std::filesystem;

namespace {

// 6 May 2024, 07:08:09.5 UTC.
const auto may6 = std::chrono::system_clock::time_point(std::chrono::seconds(1714979289)) +
                  std::chrono::milliseconds(500);

class LogFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time apart, and the removal
        // below clears what an aborted run with the same id may have left.
        folder = fs::temp_directory_path() / ("LogFileWriterTests-" + std::to_string(getpid()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A clock that advances one second at every reading, so each new file has a later name.
    LogFileWriter::Configuration configuration()
    {
        LogFileWriter::Configuration config;
        config.logsDirectoryPath = folder.string();
        config.loggingMode = LogFileWriterMode::sync;
        // The first reading gives 07:08:09.5 and the second 07:08:10.5. The lambda holds the
        // fixture's this pointer, so a writer must not outlive the test.
        config.clock = [this] { return may6 + std::chrono::seconds(ticks++); };
        return config;
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& entry : fs::directory_iterator(folder)) result.push_back(entry.path().filename());
        // Directory iteration has no defined order, so the names are sorted before being compared
        // with a list.
        std::sort(result.begin(), result.end());
        return result;
    }

    void makeFile(const std::string& name, std::size_t size)
    {
        fs::create_directories(folder);
        std::ofstream(folder / name) << std::string(size, 'x');
    }

    static std::string read(const fs::path& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path folder;
    int ticks = 0;
};

// The half second of the sample time must appear as six digits, 500000.
TEST(LogFileWriterNames, UTCStampWithMicroseconds)
{
    EXPECT_EQ(LogFileWriter::fileName("app", may6, "FILELOG", "log"), "app_20240506T070809X500000_FILELOG.log");
}

TEST_F(LogFileWriterTest, EmptyFolderGetsOneNewPrivateFile)
{
    auto config = configuration();
    config.diagnosticsMode = LogFileWriterDiagnosticsMode::verbose;
    CaptureStdout();
    {
        LogFileWriter writer(config);
        // Only the last 8 characters are compared, since the part before them depends on the
        // bundle or process running the test.
        EXPECT_EQ(writer.queueLabel().substr(writer.queueLabel().size() - 8), ".FILELOG");
    }
    const auto printed = GetCapturedStdout();
    ASSERT_EQ(names(), std::vector<std::string>{"app_20240506T070809X500000_FILELOG.log"});
    struct stat info{};
    ASSERT_EQ(::stat((folder / names()[0]).c_str(), &info), 0);
    // The mask removes the file type bits and leaves the permissions, which must be read and write
    // for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_NE(printed.find("[FILELOG|FILELOG] Logs directory URL: " + folder.string() + "\n"), std::string::npos);
    EXPECT_NE(printed.find("[FILELOG|FILELOG] Initialized with new log file: app_20240506T070809X500000_FILELOG.log\n"),
              std::string::npos);
    EXPECT_NE(printed.find("[FILELOG|FILELOG] Opened file handle: app_20240506T070809X500000_FILELOG.log\n"),
              std::string::npos);
}

TEST_F(LogFileWriterTest, NewestFileIsReusedUpToTheLimit)
{
    struct Case {
        std::size_t size;
        bool reused;
    };
    // The limit is 10, so the two cases lie exactly on it and one byte above it.
    for (auto c : {Case{10, true}, Case{11, false}}) {
        fs::remove_all(folder);
        makeFile("app_20240101T000000X000000_FILELOG.log", 3);
        makeFile("app_20240102T000000X000000_FILELOG.log", c.size);
        auto config = configuration();
        config.maxFileSize = 10;
        LogFileWriter writer(config);
        // The name is taken before the write below, because 10 + 1 bytes exceed the limit and make
        // the writer rotate to another file.
        const auto current = fs::path(*writer.currentLogFilePath()).filename();
        EXPECT_EQ(current == "app_20240102T000000X000000_FILELOG.log", c.reused) << c.size;
        if (c.reused) {
            writer.write(Data(std::string_view("+")));
            // Proves that a reused file is continued at its end; writing from offset 0 would
            // replace the first "x" instead.
            EXPECT_EQ(read(folder / current), std::string(c.size, 'x') + "+");
        }
    }
}

TEST_F(LogFileWriterTest, OldestOwnFilesAreRemovedAtStart)
{
    // Each file holds one byte, far below the default size limit, so the newest is reused and no
    // sixth file appears. Of the five, the two oldest must go to reach the limit of 3.
    for (int day = 1; day <= 5; ++day) makeFile("app_2024010" + std::to_string(day) + "T000000X000000_FILELOG.log", 1);
    makeFile("other.log", 1);
    // The oldest stamp of all, but under another id; it must survive, as must other.log, which
    // lacks the prefix.
    makeFile("app_20230101T000000X000000_OTHER.log", 1);
    auto config = configuration();
    config.maxArchivedFilesCount = 3;
    LogFileWriter writer(config);
    EXPECT_EQ(names(), (std::vector<std::string>{"app_20230101T000000X000000_OTHER.log",
                                                 "app_20240103T000000X000000_FILELOG.log",
                                                 "app_20240104T000000X000000_FILELOG.log",
                                                 "app_20240105T000000X000000_FILELOG.log", "other.log"}));
}

TEST_F(LogFileWriterTest, SizeLimitIsSoftInBothLifecycles)
{
    for (auto lifecycle :
         {LogFileWriterLifecycleMode::preserveFileHandle, LogFileWriterLifecycleMode::recreateFileHandleOnEveryWrite}) {
        fs::remove_all(folder);
        // Restarting the clock gives both rounds the same file names: one reading for the first
        // file and one for the rotation.
        ticks = 0;
        auto config = configuration();
        config.maxFileSize = 10;
        config.lifecycleMode = lifecycle;
        config.diagnosticsMode = LogFileWriterDiagnosticsMode::off;
        const bool recreate = lifecycle == LogFileWriterLifecycleMode::recreateFileHandleOnEveryWrite;

        CaptureStdout();
        {
            LogFileWriter writer(config);
            // Only the preserving lifecycle keeps a descriptor between writes; the check is
            // repeated after the rotation below.
            EXPECT_EQ(writer.hasOpenFileHandle(), !recreate);
            writer.write(Data(std::string_view("11111111")));
            writer.write(Data(std::string_view("22222222")));
            // The sizes after the first two writes are 8 and 16. Only 16 is above 10, so the
            // second block still goes wholly into the first file and this third one opens the
            // next.
            writer.write(Data(std::string_view("33333333")));
            EXPECT_EQ(writer.hasOpenFileHandle(), !recreate);
        }
        const auto printed = GetCapturedStdout();
        ASSERT_EQ(names(), (std::vector<std::string>{"app_20240506T070809X500000_FILELOG.log",
                                                     "app_20240506T070810X500000_FILELOG.log"}));
        EXPECT_EQ(read(folder / names()[0]), "1111111122222222");
        EXPECT_EQ(read(folder / names()[1]), "33333333");
        // These lines show whatever the diagnostics mode.
        const std::string expected =
            recreate ? "[FILELOG|FILELOG] Created new log file: app_20240506T070810X500000_FILELOG.log\n"
                     : "[FILELOG|FILELOG] Opened file handle: app_20240506T070809X500000_FILELOG.log\n"
                       "[FILELOG|FILELOG] Created new log file and file handle: "
                       "app_20240506T070810X500000_FILELOG.log\n";
        // An exact comparison, so it also proves that no other line is printed with diagnostics
        // off.
        EXPECT_EQ(printed, expected);
    }
}

TEST_F(LogFileWriterTest, AsyncWritesLandInOrderBeforeRelease)
{
    auto config = configuration();
    config.loggingMode = LogFileWriterMode::async;
    config.id = "io";
    {
        LogFileWriter writer(config);
        // Single digits make a lost or swapped write visible in the text, and 50 bytes stay far
        // below the size limit, so one file holds them all.
        for (int i = 0; i < 50; ++i) writer.write(Data(std::string_view(std::to_string(i % 10))));
    }
    // Nothing waits explicitly for the queue; leaving the scope above ran the destructor, which
    // lets the pending writes finish first.
    ASSERT_EQ(names().size(), 1u);
    EXPECT_TRUE(names()[0].ends_with("_io.log"));
    std::string expected;
    for (int i = 0; i < 50; ++i) expected += std::to_string(i % 10);
    EXPECT_EQ(read(folder / names()[0]), expected);
}

TEST_F(LogFileWriterTest, InitialisationErrors)
{
    fs::create_directories(folder);
    // A plain file takes the place of the folder. The temporary stream closes at the end of the
    // statement, so the file exists before the writer looks.
    std::ofstream(folder / "logs") << "not a folder";
    auto config = configuration();
    config.logsDirectoryPath = (folder / "logs").string();
    try {
        LogFileWriter writer(config);
        FAIL() << "no error";
    } catch (const LogFileWriterError& error) {
        EXPECT_EQ(error.kind(), LogFileWriterError::Kind::logsDirectoryIfNotTypeOfDirectory);
        EXPECT_EQ(error.path(), (folder / "logs").string());
    }
}

TEST_F(LogFileWriterTest, FailedWritesReportUnlessDiagnosticsAreOff)
{
    for (auto mode : {LogFileWriterDiagnosticsMode::warningAndErrors, LogFileWriterDiagnosticsMode::off}) {
        fs::remove_all(folder);
        auto config = configuration();
        // Matters for the failure: a preserved descriptor would go on accepting bytes after its
        // file was unlinked, while opening the path again for each write fails.
        config.lifecycleMode = LogFileWriterLifecycleMode::recreateFileHandleOnEveryWrite;
        config.diagnosticsMode = mode;
        LogFileWriter writer(config);
        fs::remove_all(folder);
        // Capturing starts after construction, so only the output of the failed write is compared.
        CaptureStdout();
        writer.write(Data(std::string_view("lost")));
        const auto printed = GetCapturedStdout();
        // The second line holds the system's error text, which differs between platforms, so only
        // its prefix is checked.
        if (mode == LogFileWriterDiagnosticsMode::off)
            EXPECT_EQ(printed, "");
        else
            EXPECT_TRUE(printed.starts_with("[FILELOG|FILELOG] Unable to write to file handle\n[FILELOG|FILELOG] "))
                << printed;
    }
}

} // namespace
