#pragma once
// A loopback service for the API client's tests: an "offline" configuration pointing at a server
// on 127.0.0.1 that records requests and answers as the test scripts it.
#include "OndrixAppTarget/Real/Api/Api.h"

#include "TestSupport/LoopbackHTTPServer.h"
#include "TestSupport/TemporaryDirectory.h"

#include "Dispatch/MainLoop.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>

namespace ondrix::test {

inline const std::string testSecret = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
inline const std::string testOrigin = "https://ondrix.test";
inline const std::string testUserId = "7E57-0000-USER";

class LoopbackService {
public:
    using Reply = testsupport::LoopbackHTTPServer::Reply;
    using Request = testsupport::LoopbackHTTPServer::Request;

    LoopbackService()
        : server_([this](const Request& request) {
              std::lock_guard lock(mutex_);
              return script_ ? script_(request) : Reply::status(201, R"({"id":"r-1"})");
          })
    {
    }

    void answer(std::function<Reply(const Request&)> script)
    {
        std::lock_guard lock(mutex_);
        script_ = std::move(script);
    }

    std::shared_ptr<ServiceConfiguration> configuration(EnvironmentName env = EnvironmentName::offline) const
    {
        auto configuration = std::make_shared<ServiceConfiguration>();
        configuration->serverEnv = env;
        configuration->apiBaseURL = server_.baseURL();
        configuration->origin = testOrigin;
        configuration->tokenSecret = testSecret;
        return configuration;
    }

    static Api::ServiceUserId userId()
    {
        return [] { return testUserId; };
    }

    testsupport::LoopbackHTTPServer& server() { return server_; }

private:
    std::mutex mutex_;
    std::function<Reply(const Request&)> script_;
    testsupport::LoopbackHTTPServer server_;
};

// Points the state folder, where background transfer sessions keep their spools, at a fresh folder
// while it lives.
class ScopedStateHome {
public:
    ScopedStateHome()
    {
        if (const char* saved = std::getenv("XDG_STATE_HOME"))
            saved_ = saved;
        setenv("XDG_STATE_HOME", folder_.path().c_str(), 1);
    }
    ~ScopedStateHome()
    {
        if (saved_)
            setenv("XDG_STATE_HOME", saved_->c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
    }
    ScopedStateHome(const ScopedStateHome&) = delete;
    ScopedStateHome& operator=(const ScopedStateHome&) = delete;

private:
    testsupport::TemporaryDirectory folder_;
    std::optional<std::string> saved_;
};

// The outcome of one submission, filled on the main queue.
struct Submission {
    bool done = false;
    std::optional<Failure> failure;

    Api::Completion completion()
    {
        return [this](std::optional<Failure> outcome) {
            done = true;
            failure = std::move(outcome);
        };
    }
    bool wait() { return MainLoop::runUntil([this] { return done; }, std::chrono::seconds(10)); }
};

// The description of a failure, or "" for none.
inline std::string describing(const std::optional<Failure>& failure) { return failure ? failure->message() : ""; }

// An address on the loopback interface where nothing listens: a port the system just handed out and took back.
inline std::string refusingAddress()
{
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    close(listener);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

inline nlohmann::json jsonOf(const std::string& text) { return nlohmann::json::parse(text); }

}  // namespace ondrix::test
