/*
 * Lets a caller read a descriptor directly or be told from a second thread when it has something
 * to read. That thread sleeps in poll on two descriptors, the file and a private wake pipe, so a
 * stop can interrupt an unlimited wait. The mutex guards the handler, which both threads use.
 * Reading is left to the handler: its availableData call sets atEnd_, which ends the loop.
 */
#include "Foundation/FileHandle.h"

#include "Foundation/NSError.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

FileHandle::FileHandle(int fileDescriptor) : fd_(fileDescriptor) {}

FileHandle::~FileHandle() {
    // The thread goes first because it polls fd_; closed earlier, the number could be given to
    // another file while still being polled.
    stopReader();
    closeFile();
}

void FileHandle::setReadabilityHandler(ReadabilityHandler handler) {
    if (!handler) {
        stopReader();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        handler_ = std::move(handler);
    }
    // A running thread needs no restart: readerLoop copies handler_ afresh in each round, so it
    // picks up the replacement.
    if (reader_.joinable() || fd_ < 0) return;
    if (pipe2(wake_, O_CLOEXEC) != 0) throw NSError::posix(errno);
    reader_ = std::thread([this] { readerLoop(); });
}

void FileHandle::stopReader() {
    {
        std::lock_guard lock(mutex_);
        handler_ = nullptr;
    }
    if (!reader_.joinable()) return;
    // From the handler itself: the loop ends when the handler returns, and a later call joins.
    if (reader_.get_id() == std::this_thread::get_id()) return;
    char byte = 0;
    while (::write(wake_[1], &byte, 1) < 0 && errno == EINTR) {}
    reader_.join();
    close(wake_[0]);
    close(wake_[1]);
    wake_[0] = wake_[1] = -1;
}

void FileHandle::readerLoop() {
    while (true) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        if (fds[0].revents == 0) continue;
        // Copied under the lock but called outside it, since a handler that calls
        // setReadabilityHandler would otherwise deadlock on the mutex.
        ReadabilityHandler handler;
        {
            std::lock_guard lock(mutex_);
            handler = handler_;
        }
        if (!handler) return;
        handler(*this);
        if (atEnd_ || (fds[0].revents & (POLLERR | POLLNVAL))) return;
        std::lock_guard lock(mutex_);
        if (!handler_) return;
    }
}

FileHandle::Bytes FileHandle::availableData() {
    Bytes bytes(65536);
    while (true) {
        auto count = ::read(fd_, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            atEnd_ = true;
            return {};
        }
        bytes.resize(static_cast<std::size_t>(count));
        return bytes;
    }
}

FileHandle::Bytes FileHandle::readDataToEndOfFile() {
    Bytes all;
    while (true) {
        auto chunk = availableData();
        if (chunk.empty()) return all;
        all.insert(all.end(), chunk.begin(), chunk.end());
    }
}

void FileHandle::closeFile() {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
}

Pipe::Pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw NSError::posix(errno);
    reading_ = std::make_shared<FileHandle>(fds[0]);
    writing_ = std::make_shared<FileHandle>(fds[1]);
}
