#pragma once
// One running instance per user, over a local socket in the user's runtime folder: the first start listens
// under a name, and a later start hands it what it was started with, the documents or, with none, a reopen.
// Without a private runtime folder the socket goes into "<cache folder>/<name>-runtime/", made for the user
// alone (0700); the folder's owner and mode are checked, and when neither folder is the user's own the start
// runs on its own, with a warning on standard error. The socket never sits in a shared folder itself.
//
// What arrives on the socket is outside input. The listener takes a message only from a peer of its own
// user, only up to `maximumMessageSize`, only when it is complete within a few seconds and well formed
// (absolute paths in UTF-8); anything else is dropped without an answer. A later start that gets no answer
// runs on its own.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SingleInstanceChannel {
public:
    // What a later start hands over: the absolute paths of its documents; none asks for a reopen.
    struct Message {
        std::vector<std::string> paths;
        friend bool operator==(const Message&, const Message&) = default;
    };
    using Handler = std::function<void(const Message&)>;

    enum class Outcome {
        // A running instance took the message.
        handedOver,
        // No instance ran: this one listens now.
        listening,
        // An instance runs but did not answer, or the socket could not be made: this one runs unreachable.
        alone,
    };

    static constexpr std::size_t maximumMessageSize = 256 * 1024;

    // `name` is a plain file name, such as the program's.
    explicit SingleInstanceChannel(const std::string& name);
    ~SingleInstanceChannel();
    SingleInstanceChannel(const SingleInstanceChannel&) = delete;
    SingleInstanceChannel& operator=(const SingleInstanceChannel&) = delete;

    // In a folder private to the user, carrying the user's id; empty when there is no such folder.
    const std::string& socketPath() const { return socketPath_; }

    // Under a lock on the name, so that two starts at the same moment agree on one instance: offers the
    // message to the running instance, else listens, replacing a socket that no instance serves. The
    // handler gets each message of a later start on the main thread, after that start has its answer.
    Outcome handOverOrListen(const Message& message, Handler handler);
    bool isListening() const;

    // The message as it goes over the socket, and back; nothing for bytes that are not one whole message.
    static std::string encode(const Message& message);
    static std::optional<Message> decode(std::string_view bytes);

private:
    enum class Answer { taken, noInstance, noAnswer };
    Answer offer(const Message& message) const;
    bool listen(Handler handler);

    class Listener;
    std::string name_;
    std::string socketPath_;
    std::unique_ptr<Listener> listener_;
};
