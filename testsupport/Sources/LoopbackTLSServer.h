#pragma once
// A TLS server on 127.0.0.1 at an ephemeral port with a self-signed certificate made at start (for
// the name and address 127.0.0.1). It answers every request that gets through the handshake with
// "200 OK" and counts the handshakes that were tried and those that succeeded.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace testsupport {

class LoopbackTLSServer {
public:
    LoopbackTLSServer();
    ~LoopbackTLSServer();
    LoopbackTLSServer(const LoopbackTLSServer&) = delete;
    LoopbackTLSServer& operator=(const LoopbackTLSServer&) = delete;

    // "https://127.0.0.1:<port>".
    std::string baseURL() const;
    int handshakesTried() const { return tried_; }
    int handshakesCompleted() const { return completed_; }

private:
    void acceptLoop();

    struct Context;
    Context* context_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::uint16_t port_ = 0;
    std::atomic<int> tried_{0};
    std::atomic<int> completed_{0};
    std::thread acceptor_;
};

}  // namespace testsupport
