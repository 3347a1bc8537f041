#pragma once
// An HTTP/1.1 server on 127.0.0.1 at an ephemeral port, run on threads of the test process. Every
// request is recorded and answered by the handler: a status and body, raw bytes, or nothing at all
// (the connection stays open until the server stops).
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class LoopbackHTTPServer {
public:
    struct Request {
        std::string method;
        std::string target;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;

        // Names compare without regard to case.
        std::size_t headerCount(const std::string& name) const;
        std::optional<std::string> header(const std::string& name) const;
    };

    struct Reply {
        enum class Kind { http, raw, stall };

        static Reply status(int code, std::string body = {}) { return {Kind::http, code, std::move(body)}; }
        // Bytes written as they are, then the connection closes.
        static Reply raw(std::string bytes) { return {Kind::raw, 0, std::move(bytes)}; }
        static Reply stall() { return {Kind::stall, 0, {}}; }

        Kind kind = Kind::http;
        int statusCode = 201;
        std::string body;
        // Waited before answering.
        std::chrono::milliseconds delay{0};
    };

    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackHTTPServer(Handler handler);
    ~LoopbackHTTPServer();
    LoopbackHTTPServer(const LoopbackHTTPServer&) = delete;
    LoopbackHTTPServer& operator=(const LoopbackHTTPServer&) = delete;

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>".
    std::string baseURL() const;

    std::vector<Request> requests() const;
    // Waits until that many requests have come.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

private:
    void acceptLoop();
    void serve(int connection);
    // Sleeps until the time has passed or the server stops; false when it stopped.
    bool waitFor(std::chrono::milliseconds duration);

    Handler handler_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::vector<Request> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace testsupport
