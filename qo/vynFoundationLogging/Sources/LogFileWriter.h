#pragma once
// Appends raw bytes to time-stamped log files in a folder of its own, starting a new file once the
// current one has grown past a soft size limit. All file work runs on a private serial queue.

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Data.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

enum class LogFileWriterMode { sync, async };
enum class LogFileWriterLifecycleMode { preserveFileHandle, recreateFileHandleOnEveryWrite };
enum class LogFileWriterDiagnosticsMode { off, warningAndErrors, verbose };

class LogFileWriterError : public std::exception {
public:
    enum class Kind { logsDirectoryIfNotTypeOfDirectory, unableToCreateLogFile, unableToGetSizeOfFile,
                      unableToFindLogsDirectory };

    LogFileWriterError(Kind kind, std::optional<std::string> path);

    Kind kind() const { return kind_; }
    // The folder or file concerned; none for unableToFindLogsDirectory.
    const std::optional<std::string>& path() const { return path_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    Kind kind_;
    std::optional<std::string> path_;
    std::string message_;
};

class LogFileWriter {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr std::uint64_t defaultMaxFileSize = 1048576;
    static constexpr std::string_view defaultID = "FILELOG";
    // The time-stamp pattern of file names, in UTC.
    static constexpr std::string_view dateFormat = "yyyyMMdd'T'HHmmss'X'SSSSSS";

    struct Configuration {
        std::string id = std::string(defaultID);
        std::string fileBaseName = "app";
        std::string fileExtension = "log";
        std::uint64_t maxFileSize = defaultMaxFileSize;
        std::uint8_t maxArchivedFilesCount = 10;
        // None: "Logs" in the user's caches folder.
        std::optional<std::string> logsDirectoryPath;
        LogFileWriterMode loggingMode = LogFileWriterMode::async;
        LogFileWriterLifecycleMode lifecycleMode = LogFileWriterLifecycleMode::preserveFileHandle;
        LogFileWriterDiagnosticsMode diagnosticsMode = LogFileWriterDiagnosticsMode::warningAndErrors;
        // The time that new file names carry.
        Clock clock = [] { return std::chrono::system_clock::now(); };
    };

    // Prepares the first file; throws LogFileWriterError or the file manager's NSError.
    explicit LogFileWriter(Configuration configuration);
    // Waits for pending writes, then synchronises and closes the open file.
    ~LogFileWriter();
    LogFileWriter(const LogFileWriter&) = delete;
    LogFileWriter& operator=(const LogFileWriter&) = delete;

    // Never throws; failures become diagnostic lines and the bytes are lost.
    void write(Data data);

    const std::string& id() const { return config_.id; }
    const std::string& logsDirectoryPath() const { return logsDirectory_; }
    const std::string& queueLabel() const { return queue_.label(); }
    // The file being written, read on the queue.
    std::optional<std::string> currentLogFilePath() const;
    bool hasOpenFileHandle() const;

    // "<base>_<UTC stamp>_<id>.<extension>".
    static std::string fileName(std::string_view baseName, std::chrono::system_clock::time_point time,
                                std::string_view id, std::string_view extension);

private:
    void prepare();
    void writeOnQueue(const Data& data);
    void rotate();
    void release();
    void removeOldFiles();
    std::vector<std::string> ownFileNames() const;
    std::string newFilePath() const;
    bool createFile(const std::string& path) const;
    bool openHandle(bool toEnd);
    bool closeHandle(std::string_view syncFailure, std::string_view closeFailure);
    void diagnose(std::string_view message) const;
    void fail(std::string_view message, std::optional<std::string> reason = std::nullopt) const;
    bool showsFailures() const { return config_.diagnosticsMode != LogFileWriterDiagnosticsMode::off; }
    bool isVerbose() const { return config_.diagnosticsMode == LogFileWriterDiagnosticsMode::verbose; }

    Configuration config_;
    std::string logsDirectory_;
    DispatchQueue queue_;
    std::optional<std::string> currentLogFilePath_;
    int currentLogFileHandle_ = -1;
};

} // namespace qo
