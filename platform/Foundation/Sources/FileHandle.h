#pragma once
// A file descriptor with blocking reads and a readability handler run on a reader thread of its own;
// and a pipe made of two such handles.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class FileHandle {
public:
    using Bytes = std::vector<std::uint8_t>;
    using ReadabilityHandler = std::function<void(FileHandle&)>;

    explicit FileHandle(int fileDescriptor);
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int fileDescriptor() const { return fd_; }

    // The handler runs on the reader thread whenever bytes or the end of the file are ready, and should
    // read them with availableData(); after the end it is not called again. An empty handler stops the
    // thread and waits for it (set from the handler itself, the thread ends when the handler returns).
    void setReadabilityHandler(ReadabilityHandler handler);
    // One read: the bytes ready now (waiting for some), or empty at the end of the file.
    Bytes availableData();
    Bytes readDataToEndOfFile();
    void closeFile();

private:
    void readerLoop();
    void stopReader();

    int fd_;
    bool atEnd_ = false;
    int wake_[2] = {-1, -1};
    std::mutex mutex_;
    ReadabilityHandler handler_;
    std::thread reader_;
};

class Pipe {
public:
    // Both ends are closed on exec; throws NSError when the system has no descriptors left.
    Pipe();

    const std::shared_ptr<FileHandle>& fileHandleForReading() const { return reading_; }
    const std::shared_ptr<FileHandle>& fileHandleForWriting() const { return writing_; }

private:
    std::shared_ptr<FileHandle> reading_;
    std::shared_ptr<FileHandle> writing_;
};
