/*
 * Serves scripted HTTP answers over real loopback sockets, so that client code can be run against
 * delays, stalls, raw bytes and endless bodies. The constructor binds and starts an accepting
 * thread, which gives each connection a thread of its own. That thread reads one request, asks the
 * handler for a reply, records the request and then writes the answer the way the reply's kind
 * asks. One mutex guards the recorded requests, the byte count and the stop flag, and one
 * condition variable wakes both tests waiting for requests and connection threads that are
 * pausing.
 */
#include "TestSupport/LoopbackHTTPServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

namespace testsupport {

namespace {

bool sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, and a plain char may be
               // negative, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trimmed(std::string text)
{
    auto isSpace = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.back()))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && isSpace(text[start]))
        ++start;
    return text.substr(start);
}

std::string reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// False once the peer has gone.
bool writeAll(int connection, std::string_view bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, so the loop goes on from what was accepted.
        // MSG_NOSIGNAL turns a closed peer into an error return; without it SIGPIPE could end the
        // whole test process.
        ssize_t count = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

std::string statusLine(int status) { return "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n"; }

}  // namespace

std::size_t LoopbackHTTPServer::Request::headerCount(const std::string& name) const
{
    return static_cast<std::size_t>(
        std::count_if(headers.begin(), headers.end(), [&](const auto& field) { return sameName(field.first, name); }));
}

std::optional<std::string> LoopbackHTTPServer::Request::header(const std::string& name) const
{
    for (const auto& [field, value] : headers)
        if (sameName(field, name))
            return value;
    return std::nullopt;
}

LoopbackHTTPServer::LoopbackHTTPServer(Handler handler) : handler_(std::move(handler))
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("cannot listen on the loopback interface");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHTTPServer::~LoopbackHTTPServer()
{
    {
        // Setting the flag under the mutex keeps a waiter from missing it between testing its
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);
    // The shutdown above makes a blocked accept return. The acceptor is joined before the loop
    // below because it is the thread that appends to connections_.
    acceptor_.join();
    ::close(listener_);
    for (auto& connection : connections_)
        connection.join();
}

std::string LoopbackHTTPServer::baseURL() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<LoopbackHTTPServer::Request> LoopbackHTTPServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackHTTPServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

std::size_t LoopbackHTTPServer::bodyBytesSent() const
{
    std::lock_guard lock(mutex_);
    return bodyBytesSent_;
}

bool LoopbackHTTPServer::waitFor(std::chrono::milliseconds duration)
{
    std::unique_lock lock(mutex_);
    // wait_for returns the condition's last value, true when stopping, so it is negated.
    // Notifications for new requests wake this wait too, but the condition sends it back to sleep
    // for the remaining time.
    return !changed_.wait_for(lock, duration, [&] { return stopping_; });
}

void LoopbackHTTPServer::acceptLoop()
{
    for (;;) {
        int connection = ::accept(listener_, nullptr, nullptr);
        std::lock_guard lock(mutex_);
        // A connection accepted while the server is stopping is closed here, since no thread will
        // be started to own it.
        if (stopping_ || connection < 0) {
            if (connection >= 0)
                ::close(connection);
            return;
        }
        // The lambda closes the socket after serve returns, so serve can leave at any point
        // without closing it itself.
        connections_.emplace_back([this, connection] {
            serve(connection);
            ::close(connection);
        });
    }
}

void LoopbackHTTPServer::serve(int connection)
{
    std::string input;
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    // Appends the next bytes to input, and returns false when the server stops, the peer closes or
    // a call fails. Polling in 50 ms slices lets a thread with a silent client notice the stop
    // flag, so the destructor's join can finish.
    auto readMore = [&]() -> bool {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_)
                    return false;
            }
            pollfd descriptor{connection, POLLIN, 0};
            int ready = ::poll(&descriptor, 1, 50);
            if (ready < 0)
                return false;
            if (ready == 0)
                continue;
            char buffer[4096];
            ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
            if (count <= 0)
                return false;
            input.append(buffer, static_cast<std::size_t>(count));
            return true;
        }
    };
    // The header block may arrive in several pieces, so the search is repeated after each read
    // until the blank line is there.
    while ((headerEnd = input.find("\r\n\r\n")) == std::string::npos)
        if (!readMore())
            return;

    Request request;
    std::size_t lineStart = 0;
    bool first = true;
    while (lineStart < headerEnd) {
        // The last header line ends at headerEnd itself, where the blank line's first "\r\n"
        // begins, so this search finds an end for each line.
        std::size_t lineEnd = input.find("\r\n", lineStart);
        std::string line = input.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 2;
        if (first) {
            first = false;
            std::size_t space = line.find(' ');
            // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the method is the first 3
            // characters and the target is the 6 - 3 - 1 = 2 characters from position 4, "/a".
            std::size_t second = line.find(' ', space + 1);
            request.method = line.substr(0, space);
            request.target = line.substr(space + 1, second - space - 1);
            continue;
        }
        std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        request.headers.emplace_back(line.substr(0, colon), trimmed(line.substr(colon + 1)));
    }
    if (auto length = request.header("Content-Length"))
        contentLength = std::stoul(*length);
    // The separator is 4 bytes long, and part of the body may have come in with the headers. With
    // headerEnd at 60 and a length of 10, reading goes on until input holds 74 bytes.
    std::size_t bodyStart = headerEnd + 4;
    while (input.size() < bodyStart + contentLength)
        if (!readMore())
            return;
    request.body = input.substr(bodyStart, contentLength);

    // The handler runs on the connection's thread without the mutex held, so calls for different
    // connections can overlap. The request is recorded after it returns but before any delay, so a
    // test can see a request that is still unanswered.
    Reply reply = handler_(request);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    changed_.notify_all();

    if (reply.delay.count() > 0 && !waitFor(reply.delay))
        return;
    switch (reply.kind) {
    case Reply::Kind::stall:
        // The result does not matter: whether the hour passes or the server stops, returning
        // closes the connection.
        waitFor(std::chrono::hours(1));
        return;
    case Reply::Kind::raw:
        writeAll(connection, reply.body);
        return;
    case Reply::Kind::http:
        writeAll(connection, statusLine(reply.statusCode) + "Content-Type: application/json\r\nContent-Length: " +
                                 std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
        return;
    case Reply::Kind::endless: {
        if (!writeAll(connection, statusLine(reply.statusCode) + "Content-Type: application/json\r\nConnection: close\r\n\r\n"))
            return;
        const std::string chunk(64 * 1024, ' ');
        while (writeAll(connection, chunk)) {
            std::lock_guard lock(mutex_);
            bodyBytesSent_ += chunk.size();
            if (stopping_)
                return;
        }
        return;
    }
    case Reply::Kind::trickle: {
        if (!writeAll(connection, statusLine(reply.statusCode) + "Content-Type: application/json\r\nContent-Length: " +
                                      std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n"))
            return;
        std::string_view rest = reply.body;
        while (!rest.empty()) {
            // Taking at least one byte keeps the loop moving when step is 0. A body of 10 bytes
            // with a step of 4 goes out as 4, 4 and 2, with a pause after the first two parts
            // only.
            auto part = rest.substr(0, std::max<std::size_t>(reply.step, 1));
            if (!writeAll(connection, part))
                return;
            rest.remove_prefix(part.size());
            {
                std::lock_guard lock(mutex_);
                bodyBytesSent_ += part.size();
            }
            if (!rest.empty() && !waitFor(reply.interval))
                return;
        }
        return;
    }
    }
}

}  // namespace testsupport
