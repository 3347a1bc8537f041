#include "AppKitQt/SingleInstanceChannel.h"

#include "Foundation/Data.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace {

// A message: the magic, the payload's length (4 bytes, big-endian), then the payload: 'o' and each path
// followed by a NUL, or 'r' alone for a reopen. The answer to a message taken is one byte.
constexpr std::string_view magic = "QOI1";
constexpr std::size_t headerSize = 8;
constexpr char openKind = 'o', reopenKind = 'r', takenAnswer = 'k';

constexpr int connectTimeout = 1000;
// The running instance answers from its event loop, which a long task may hold up for a while.
constexpr int answerTimeout = 10000;
// A peer must send its whole message within this time.
constexpr int receiveTimeout = 5000;

std::uint32_t payloadLength(std::string_view header)
{
    std::uint32_t length = 0;
    for (std::size_t i = magic.size(); i < headerSize; ++i) length = (length << 8) | std::uint8_t(header[i]);
    return length;
}

bool isSameUser(qintptr descriptor)
{
    ucred credentials = {};
    socklen_t size = sizeof credentials;
    if (descriptor < 0 || ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
    return size == sizeof credentials && credentials.uid == ::geteuid();
}

// Only this user may enter it: a folder, not a link to one, of the user's own, with no rights for anyone else.
bool isPrivateFolder(const std::string& path)
{
    struct stat status = {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The user's runtime folder; without a private one, a folder of the user's own made under the cache folder.
// Never a shared folder itself, where another user could take the name first: none then.
std::string socketFolder(const std::string& name)
{
    std::string runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
    if (!runtime.empty() && isPrivateFolder(runtime)) return runtime;
    std::string cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString();
    if (cache.empty() || !QDir().mkpath(QString::fromStdString(cache))) return {};
    std::string folder = cache + "/" + name + "-runtime";
    ::mkdir(folder.c_str(), 0700);
    return isPrivateFolder(folder) ? folder : std::string();
}

}  // namespace

class SingleInstanceChannel::Listener {
public:
    Listener(const std::string& path, Handler handler) : handler_(std::move(handler))
    {
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        QString name = QString::fromStdString(path);
        // A socket that no instance answered is left over from one that ended without removing it.
        if (!server_.listen(name) && server_.serverError() == QAbstractSocket::AddressInUseError) {
            QLocalServer::removeServer(name);
            server_.listen(name);
        }
        QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
            while (QLocalSocket* socket = server_.nextPendingConnection()) receive(socket);
        });
    }

    bool isListening() const { return server_.isListening(); }

private:
    void receive(QLocalSocket* socket)
    {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!isSameUser(socket->socketDescriptor())) return drop(socket);
        // Qt buffers no more than one whole message, and one byte to tell a longer one.
        socket->setReadBufferSize(qint64(headerSize + maximumMessageSize + 1));
        auto* deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        QObject::connect(deadline, &QTimer::timeout, socket, [this, socket] { drop(socket); });
        deadline->start(receiveTimeout);
        auto received = std::make_shared<std::string>();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, received] {
            QByteArray bytes = socket->readAll();
            received->append(bytes.constData(), std::size_t(bytes.size()));
            if (received->size() < headerSize) return;
            if (std::string_view(*received).substr(0, magic.size()) != magic) return drop(socket);
            std::size_t whole = headerSize + payloadLength(*received);
            if (whole > headerSize + maximumMessageSize || received->size() > whole) return drop(socket);
            if (received->size() < whole) return;
            auto message = decode(*received);
            if (!message) return drop(socket);
            socket->write(&takenAnswer, 1);
            socket->flush();
            socket->disconnectFromServer();
            if (handler_) handler_(*message);
        });
    }

    static void drop(QLocalSocket* socket)
    {
        socket->abort();
        socket->deleteLater();
    }

    QLocalServer server_;
    Handler handler_;
};

SingleInstanceChannel::SingleInstanceChannel(const std::string& name) : name_(name)
{
    std::string folder = socketFolder(name);
    if (!folder.empty()) socketPath_ = folder + "/" + name + "-" + std::to_string(::geteuid());
}

SingleInstanceChannel::~SingleInstanceChannel() = default;

bool SingleInstanceChannel::isListening() const { return listener_ && listener_->isListening(); }

SingleInstanceChannel::Outcome SingleInstanceChannel::handOverOrListen(const Message& message, Handler handler)
{
    if (socketPath_.empty()) {
        std::fprintf(stderr, "%s: no private folder for the single-instance socket (the runtime folder is not the user's "
                             "own and none could be made in the cache folder); this start runs on its own\n",
                     name_.c_str());
        return Outcome::alone;
    }
    QLockFile lock(QString::fromStdString(socketPath_ + ".lock"));
    // Without the lock (a start that hangs holding it), going on is better than not starting.
    lock.tryLock(3000);
    switch (offer(message)) {
    case Answer::taken:
        return Outcome::handedOver;
    case Answer::noAnswer:
        return Outcome::alone;
    case Answer::noInstance:
        break;
    }
    return listen(std::move(handler)) ? Outcome::listening : Outcome::alone;
}

SingleInstanceChannel::Answer SingleInstanceChannel::offer(const Message& message) const
{
    std::string bytes = encode(message);
    if (bytes.size() > headerSize + maximumMessageSize) return Answer::noAnswer;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath_));
    if (!socket.waitForConnected(connectTimeout)) return Answer::noInstance;
    // Only the user's own instance hears which documents the user opens.
    if (!isSameUser(socket.socketDescriptor())) return Answer::noAnswer;
    socket.write(bytes.data(), qint64(bytes.size()));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(answerTimeout)) return Answer::noAnswer;
    char answer = 0;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(answerTimeout)) return Answer::noAnswer;
    return socket.read(&answer, 1) == 1 && answer == takenAnswer ? Answer::taken : Answer::noAnswer;
}

bool SingleInstanceChannel::listen(Handler handler)
{
    listener_ = std::make_unique<Listener>(socketPath_, std::move(handler));
    if (listener_->isListening()) return true;
    listener_.reset();
    return false;
}

std::string SingleInstanceChannel::encode(const Message& message)
{
    std::string payload(1, message.paths.empty() ? reopenKind : openKind);
    for (const std::string& path : message.paths) {
        payload += path;
        payload += '\0';
    }
    std::string bytes(magic);
    auto length = std::uint32_t(payload.size());
    for (int shift = 24; shift >= 0; shift -= 8) bytes += char((length >> shift) & 0xff);
    return bytes + payload;
}

std::optional<SingleInstanceChannel::Message> SingleInstanceChannel::decode(std::string_view bytes)
{
    if (bytes.size() < headerSize + 1 || bytes.substr(0, magic.size()) != magic) return std::nullopt;
    std::size_t length = payloadLength(bytes);
    if (length > maximumMessageSize || bytes.size() != headerSize + length) return std::nullopt;
    std::string_view payload = bytes.substr(headerSize);
    char kind = payload.front();
    payload.remove_prefix(1);
    if (kind == reopenKind) return payload.empty() ? std::optional(Message{}) : std::nullopt;
    if (kind != openKind || payload.empty() || payload.back() != '\0') return std::nullopt;
    Message message;
    while (!payload.empty()) {
        std::size_t end = payload.find('\0');
        std::string_view path = payload.substr(0, end);
        if (path.empty() || path.front() != '/' || !isValidUTF8(path)) return std::nullopt;
        message.paths.emplace_back(path);
        payload.remove_prefix(end + 1);
    }
    return message;
}
