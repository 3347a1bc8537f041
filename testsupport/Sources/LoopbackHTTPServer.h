#pragma once
// An HTTP/1.1 server on 127.0.0.1 at an ephemeral port, run on threads of the test process. Every
// request is recorded and answered by the handler: a status and body, raw bytes, nothing at all (the
// connection stays open until the server stops), a body that never ends, or one that trickles in.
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
        enum class Kind { http, raw, stall, endless, trickle };

        static Reply status(int code, std::string body = {}) { return {Kind::http, code, std::move(body)}; }
        // Bytes written as they are, then the connection closes.
        static Reply raw(std::string bytes) { return {Kind::raw, 0, std::move(bytes)}; }
        static Reply stall() { return {Kind::stall, 0, {}}; }
        // The status, then a body without a length that goes on until the client stops reading.
        static Reply endless(int code) { return {Kind::endless, code, {}}; }
        // The status and the body's length, then `step` bytes of it at each interval.
        static Reply trickle(int code, std::size_t length, std::size_t step, std::chrono::milliseconds interval)
        {
            Reply reply{Kind::trickle, code, std::string(length, ' ')};
            reply.step = step;
            reply.interval = interval;
            return reply;
        }

        Kind kind = Kind::http;
        int statusCode = 201;
        std::string body;
        // Waited before answering.
        std::chrono::milliseconds delay{0};
        std::size_t step = 0;
        std::chrono::milliseconds interval{0};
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
    // The body bytes written so far by endless and trickling answers.
    std::size_t bodyBytesSent() const;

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
    std::size_t bodyBytesSent_ = 0;
    std::vector<Request> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace testsupport
