#pragma once
// The URL loading system over libcurl: one worker thread per session runs every transfer, and
// completion handlers run on the session's serial delegate queue. Only http and https are loaded;
// TLS peers are always verified and redirects are not followed.
#include "Foundation/Data.h"
#include "Foundation/URLRequest.h"
#include "Foundation/URLResponse.h"

#include "Combine/Publisher.h"
#include "Dispatch/DispatchQueue.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace url_session_detail {
class Engine;
struct TaskCore;
}  // namespace url_session_detail

class URLSessionDataTask {
public:
    enum class State { running, suspended, canceling, completed };

    std::uint64_t taskIdentifier() const;
    State state() const;

    // Starts a suspended task; does nothing otherwise.
    void resume();
    // Stops the transfer; a task that has not completed yet completes with URLError::Code::cancelled.
    void cancel();

private:
    friend class URLSession;
    URLSessionDataTask(std::shared_ptr<url_session_detail::TaskCore> core,
                       std::weak_ptr<url_session_detail::Engine> engine);

    std::shared_ptr<url_session_detail::TaskCore> core_;
    std::weak_ptr<url_session_detail::Engine> engine_;
};

class URLSession {
public:
    // Exactly one of data and error is set; a response comes with every answer that was received.
    using DataTaskCompletion =
        std::function<void(std::optional<Data> data, std::shared_ptr<URLResponse> response, std::exception_ptr error)>;

    struct DataTaskOutput {
        Data data;
        std::shared_ptr<URLResponse> response;
    };

    URLSession();
    ~URLSession();
    URLSession(const URLSession&) = delete;
    URLSession& operator=(const URLSession&) = delete;

    // The process's shared session; it lives as long as the process.
    static std::shared_ptr<URLSession> shared();

    const DispatchQueue& delegateQueue() const { return delegateQueue_; }

    // A suspended task; task identifiers count from 1 in each session.
    std::shared_ptr<URLSessionDataTask> dataTask(URLRequest request, DataTaskCompletion completion);

    // Starts a task on each subscription and delivers, on the delegate queue, its one value and finish,
    // or its failure. Once the subscription is cancelled or released the transfer stops and nothing
    // more is delivered.
    std::shared_ptr<Publisher<DataTaskOutput>> dataTaskPublisher(URLRequest request);

private:
    DispatchQueue delegateQueue_;
    std::shared_ptr<url_session_detail::Engine> engine_;
};
