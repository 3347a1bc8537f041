/*
 * Tests how a later start of an application finds the running one over a local socket and hands it
 * its documents, or a plain reopen when it has none. The message format is checked first, then the
 * channel with good, broken and stale peers, then the choice of the socket's folder, and last the
 * whole application with its delegate. A listener is served by the event loop of its thread, so
 * the helpers put the other side on a second thread and keep the main loop turning meanwhile.
 */
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSWindow.h"
#include "AppKitQt/SingleInstanceChannel.h"
#include "Dispatch/DispatchQueue.h"

#include "TestSupport/TemporaryDirectory.h"

#include <QEventLoop>
#include <QLocalSocket>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Message = SingleInstanceChannel::Message;
using Outcome = SingleInstanceChannel::Outcome;

// A name no other test, and no other test process, listens under.
std::string uniqueName()
{
    // The process id keeps parallel test processes apart, the counter the calls within one
    // process.
    static int counter = 0;
    return "AppKitQtTests-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Runs `work` on a thread of its own while the main thread's events go on; true when it ended in time.
bool whileTheLoopRuns(const std::function<void()>& work)
{
    std::atomic<bool> done = false;
    std::thread thread([&] {
        work();
        done = true;
    });
    // Waiting this way processes events, which a listener on the main thread needs in order to
    // answer; a plain join would leave both sides waiting for each other.
    bool ended = QTest::qWaitFor([&] { return done.load(); }, 20000);
    // Joined even after a timeout, because the work refers to variables of the caller.
    thread.join();
    return ended;
}

// A later start as it would hand over its message, from a thread of its own.
std::optional<Outcome> handOverFromElsewhere(const std::string& name, const Message& message)
{
    std::optional<Outcome> outcome;
    // The handler is left empty, as this start is expected to hand over and not to listen. The
    // outcome can be read without a lock since the thread has been joined by then.
    whileTheLoopRuns([&] { outcome = SingleInstanceChannel(name).handOverOrListen(message, {}); });
    return outcome;
}

// Raw bytes sent to the socket: what came back before the listener closed the connection.
std::string sendRaw(const std::string& path, const std::string& bytes)
{
    std::string answer;
    whileTheLoopRuns([&] {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(path));
        // An empty result therefore also stands for a connection that was not made, so a test
        // expecting no answer should show separately that the listener works.
        if (!socket.waitForConnected(2000)) return;
        socket.write(bytes.data(), qint64(bytes.size()));
        socket.waitForBytesWritten(2000);
        // Goes on until the listener disconnects or 8 seconds pass without new data. What arrived
        // stays in the socket's buffer and is read afterwards in one piece.
        while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(8000)) {}
        answer = socket.readAll().toStdString();
    });
    return answer;
}

// An instance of the application running elsewhere: a channel listening on a thread with its own event loop.
class InstanceElsewhere {
public:
    explicit InstanceElsewhere(const std::string& name)
    {
        // The channel is created on the new thread, so its events belong to the loop run there.
        // The name is captured by value because the thread may outlast the caller's string.
        thread_.reset(QThread::create([this, name] {
            SingleInstanceChannel channel(name);
            listening_ = channel.handOverOrListen({}, [this](const Message& message) {
                // The handler runs on this instance's thread while the test reads the list from
                // the main one.
                std::lock_guard lock(mutex_);
                messages_.push_back(message);
            }) == Outcome::listening;
            // Set after the listening flag, so whoever sees this one true also sees the final
            // result of the other.
            ready_ = true;
            QEventLoop loop;
            loop.exec();
        }));
        thread_->start();
        started_ = QTest::qWaitFor([this] { return ready_.load(); }, 5000);
    }
    // Ends the thread's loop and waits, so the channel is gone before the list and the mutex its
    // handler uses.
    ~InstanceElsewhere()
    {
        thread_->exit();
        thread_->wait();
    }

    bool isListening() const { return started_ && listening_; }
    std::vector<Message> messages() const
    {
        std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    std::unique_ptr<QThread> thread_;
    std::atomic<bool> ready_ = false, listening_ = false;
    bool started_ = false;
    mutable std::mutex mutex_;
    std::vector<Message> messages_;
};

// Writes the delegate calls down as text in the order they come, so that one comparison covers
// which calls were made, with what and in which order.
class LaterStartDelegate : public NSApplicationDelegate {
public:
    void applicationWillFinishLaunching() override { events.push_back("will launch"); }
    bool applicationOpenFile(const std::string& path) override
    {
        events.push_back("file " + path);
        return true;
    }
    void applicationOpenFiles(const std::vector<std::string>& paths) override
    {
        std::string event = "files";
        for (const std::string& path : paths) event += " " + path;
        events.push_back(event);
    }
    bool applicationShouldHandleReopen(bool hasVisibleWindows) override
    {
        events.push_back(hasVisibleWindows ? "reopen with windows" : "reopen without windows");
        // Called after the event is recorded, so a test may end the run from here without losing
        // it.
        if (onReopen) onReopen();
        return true;
    }
    std::vector<std::string> events;
    std::function<void()> onReopen;
};

}  // namespace

TEST(SingleInstanceChannelMessages, DocumentsAndReopensGoOverTheSocketAndBackWhole)
{
    // The samples are a reopen, one plain path, and two paths with a space, quotes and multi-byte
    // characters.
    for (const Message& message : {Message{}, Message{{"/home/a/Main.xib"}},
                                   Message{{"/tmp/b c.storyboard", "/tmp/\xc3\xa9t\xc3\xa9/\"q\".xib"}}}) {
        std::string bytes = SingleInstanceChannel::encode(message);
        EXPECT_EQ(SingleInstanceChannel::decode(bytes), message) << bytes;
    }
}

TEST(SingleInstanceChannelMessages, AnythingButOneWholeWellFormedMessageIsNothing)
{
    std::string valid = SingleInstanceChannel::encode(Message{{"/a.xib"}});
    // Puts a correct magic and length before a payload, so that decoding can fail on the payload
    // alone. The length takes four bytes, highest first: the 8 bytes of "x/a.xib" and its closing
    // zero give 00 00 00 08.
    auto frame = [](std::string payload) {
        std::string bytes = "QOI1";
        for (int shift = 24; shift >= 0; shift -= 8) bytes += char((payload.size() >> shift) & 0xff);
        return bytes + payload;
    };
    // The header is 8 bytes, four of magic and four of length. In the case past the bound the
    // length bytes 00 04 00 01 mean 262145, just what follows them, so the message is whole and
    // fails by its size: one byte over 256 KiB. Strings with zero bytes inside need their length
    // spelled out.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header alone", valid.substr(0, 8)},
        {"cut short", valid.substr(0, valid.size() - 1)},
        {"bytes after the message", valid + "x"},
        {"another magic", "QOI2" + valid.substr(4)},
        {"length past the bound", std::string("QOI1\x00\x04\x00\x01", 8) + std::string(256 * 1024 + 1, 'r')},
        {"unknown kind", frame("x/a.xib" + std::string(1, '\0'))},
        {"reopen with a path", frame("r/a.xib" + std::string(1, '\0'))},
        {"documents without any", frame("o")},
        {"path without its end", frame("o/a.xib")},
        {"empty path", frame("o/a.xib" + std::string(2, '\0'))},
        {"relative path", frame("oa.xib" + std::string(1, '\0'))},
        {"not UTF-8", frame("o/\xff.xib" + std::string(1, '\0'))},
    };
    for (const Case& c : cases) EXPECT_FALSE(SingleInstanceChannel::decode(c.bytes)) << c.name;
}

TEST(SingleInstanceChannel, TheFirstStartListensAndALaterOneHandsItsMessageOver)
{
    std::string name = uniqueName();
    // Declared before the channel, so it outlives the handler that writes to it.
    std::vector<Message> received;
    SingleInstanceChannel first(name);
    ASSERT_EQ(first.handOverOrListen({}, [&](const Message& message) { received.push_back(message); }), Outcome::listening);
    EXPECT_TRUE(first.isListening());
    // The user's id is part of the socket's name, which keeps the instances of different users
    // apart.
    EXPECT_NE(first.socketPath().find(name + "-" + std::to_string(::geteuid())), std::string::npos);

    // One start has its answer before the next begins, which fixes the order of the messages
    // expected below.
    EXPECT_EQ(handOverFromElsewhere(name, {{"/tmp/a.xib", "/tmp/b.storyboard"}}), Outcome::handedOver);
    EXPECT_EQ(handOverFromElsewhere(name, {}), Outcome::handedOver);
    // The handler runs once the later start has its answer, from the main thread's events.
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, 5000));
    EXPECT_EQ(received, (std::vector<Message>{{{"/tmp/a.xib", "/tmp/b.storyboard"}}, {}}));
}

TEST(SingleInstanceChannel, MalformedOrOversizedInputIsDroppedWithoutAnAnswer)
{
    std::string name = uniqueName();
    std::vector<Message> received;
    SingleInstanceChannel first(name);
    ASSERT_EQ(first.handOverOrListen({}, [&](const Message& message) { received.push_back(message); }), Outcome::listening);
    std::string valid = SingleInstanceChannel::encode(Message{{"/a.xib"}});
    // The unfinished case sends the 8 bytes of header and 2 of the payload, then nothing. The
    // relative path is encoded without complaint and has to be refused on the receiving side.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"another magic", "HTTP/1.1 GET /\r\n\r\n"},
        // Dropped on the header: the rest is never waited for.
        {"length past the bound", std::string("QOI1\x7f\xff\xff\xff", 8)},
        {"bytes after the message", valid + valid},
        {"relative path", SingleInstanceChannel::encode(Message{{"a.xib"}})},
        // Held no longer than the listener's few seconds.
        {"never finished", valid.substr(0, 10)},
    };
    for (const Case& c : cases) EXPECT_EQ(sendRaw(first.socketPath(), c.bytes), "") << c.name;
    // Handlers run from later events, so a message wrongly accepted gets time to show up before
    // the list is checked.
    QTest::qWait(50);
    EXPECT_TRUE(received.empty());

    // The listener still serves.
    EXPECT_EQ(sendRaw(first.socketPath(), valid), "k");
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }, 5000));
    EXPECT_EQ(received.front(), (Message{{"/a.xib"}}));
}

TEST(SingleInstanceChannel, ASocketLeftByAnInstanceThatEndedIsTakenOver)
{
    std::string name = uniqueName();
    // Created first to learn the path; it does not listen until asked to below.
    SingleInstanceChannel channel(name);
    // A socket bound and never removed, as a crashed instance leaves it.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Copies one byte less than the field holds; the structure was zeroed, so the path stays
    // terminated.
    std::strncpy(address.sun_path, channel.socketPath().c_str(), sizeof address.sun_path - 1);
    // Binding creates the socket's file, and closing the descriptor does not remove it. As nothing
    // listens there, a connection is refused although the file exists.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);

    EXPECT_EQ(channel.handOverOrListen({}, {}), Outcome::listening);
    EXPECT_EQ(handOverFromElsewhere(name, {}), Outcome::handedOver);
}

// Sets an environment variable for the scope and puts back what was there.
class ScopedVariable {
public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the object; the tests
    // pass literals.
    ScopedVariable(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        // An absent old value means the variable was not set, which differs from set but empty, so
        // it is removed again.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Without a private runtime folder the socket never goes into the shared temporary folder, where another
// user may have taken its name first: it goes into a folder of the user's own in the cache folder, and
// when that one is not private either, the start runs alone and says so.
TEST(SingleInstanceChannel, APlantedNameInASharedFolderIsNeverUsed)
{
    testsupport::TemporaryDirectory temporary;
    std::string shared = temporary.makeDirectory("tmp");
    // Open to everyone with the sticky bit, as a system's shared temporary folder usually is.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ScopedVariable tmpdir("TMPDIR", shared);
    // No runtime folder that will do: the variable names a file, and so does the temporary folder's fallback.
    ScopedVariable runtime("XDG_RUNTIME_DIR", temporary.writeFile("not-a-folder", ""));
    temporary.writeFile("tmp/runtime-" + std::string(::getpwuid(::geteuid())->pw_name), "");

    std::string name = uniqueName();
    std::string planted = shared + "/" + name + "-" + std::to_string(::geteuid());
    // Non-blocking, so that the accept at the end returns at once when no connection is waiting.
    int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, planted.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Listening makes the trap real: a start that tried this name would connect and stay in the
    // queue until the end of the test.
    ASSERT_EQ(::listen(listener, 4), 0);

    {
        // The block limits the variable's life, so the second half starts from the earlier cache
        // folder setting.
        ScopedVariable cache("XDG_CACHE_HOME", temporary.path() + "/cache");
        SingleInstanceChannel channel(name);
        std::string folder = temporary.path() + "/cache/" + name + "-runtime";
        EXPECT_EQ(channel.socketPath(), folder + "/" + name + "-" + std::to_string(::geteuid()));
        EXPECT_EQ(channel.handOverOrListen({}, {}), Outcome::listening);
        struct stat status = {};
        ASSERT_EQ(::stat(folder.c_str(), &status), 0);
        // Access for the owner alone is what makes the folder count as private.
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        EXPECT_EQ(handOverFromElsewhere(name, {}), Outcome::handedOver);
    }
    {
        // A folder of that name that others may enter is not the user's own.
        std::string open = temporary.makeDirectory("open-cache/" + name + "-runtime");
        ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
        ScopedVariable cache("XDG_CACHE_HOME", temporary.path() + "/open-cache");
        SingleInstanceChannel channel(name);
        // An empty path tells that no private folder was found; the start then neither listens nor
        // hands over.
        EXPECT_EQ(channel.socketPath(), "");
        testing::internal::CaptureStderr();
        EXPECT_EQ(channel.handOverOrListen({}, {}), Outcome::alone);
        std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_NE(warning.find(name + ": no private folder for the single-instance socket"), std::string::npos) << warning;
        EXPECT_NE(warning.find("this start runs on its own"), std::string::npos) << warning;
    }
    // Nobody ever knocked at the planted name.
    EXPECT_LT(::accept(listener, nullptr, nullptr), 0);
    // This error means an empty queue, as opposed to an accept that failed for another reason.
    EXPECT_EQ(errno, EAGAIN);
    ::close(listener);
}

TEST(SingleInstanceApplication, ASecondStartHandsOverBeforeLaunchingAndItsRunEndsAtOnce)
{
    std::string name = uniqueName();
    // Must be listening before the application runs, or the application would become the listening
    // instance itself.
    InstanceElsewhere running(name);
    ASSERT_TRUE(running.isListening());
    NSApplication& application = NSApplication::shared();
    LaterStartDelegate delegate;
    application.setDelegate(&delegate);
    application.setSingleInstanceName(name);
    application.run();
    // The application object is shared by the tests and the delegate is local, so both settings
    // are undone before the test ends.
    application.setDelegate(nullptr);
    application.setSingleInstanceName("");

    EXPECT_TRUE(application.handedOverToRunningInstance());
    EXPECT_FALSE(application.isRunning());
    EXPECT_TRUE(delegate.events.empty()) << "launching never began";
    // The test's own arguments name no documents: a reopen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.messages().size() == 1; }, 5000));
    EXPECT_EQ(running.messages().front(), Message{});
}

TEST(SingleInstanceApplication, TheRunningApplicationHearsLaterStartsThroughItsDelegate)
{
    std::string name = uniqueName();
    NSApplication& application = NSApplication::shared();
    LaterStartDelegate delegate;
    application.setDelegate(&delegate);
    application.setSingleInstanceName(name);
    NSWindow window(CGRect(100, 100, 200, 100), NSWindow::StyleMask::titled);
    std::thread laterStarts;
    // Sized beforehand, so the thread fills existing elements and the vector is not reallocated
    // under it.
    std::vector<std::optional<Outcome>> outcomes(3);
    // Queued for the main loop, so the later starts begin when the application is already running.
    // The window is shown first, which is why the reopen reports visible windows.
    DispatchQueue::main().async([&] {
        window.makeKeyAndOrderFront();
        laterStarts = std::thread([&] {
            outcomes[0] = SingleInstanceChannel(name).handOverOrListen({{"/tmp/a.xib", "/tmp/b c.xib"}}, {});
            outcomes[1] = SingleInstanceChannel(name).handOverOrListen({{"/tmp/c.xib"}}, {});
            outcomes[2] = SingleInstanceChannel(name).handOverOrListen({}, {});
        });
    });
    // The reopen is the last message, so it ends the run. Terminating from a queued block lets the
    // delegate's call return first.
    delegate.onReopen = [&] { DispatchQueue::main().async([&] { application.terminate(); }); };
    QTimer safetyNet;
    safetyNet.setSingleShot(true);
    // If a message is lost, the run stops after 30 seconds and the expectations fail instead of
    // the test hanging.
    QObject::connect(&safetyNet, &QTimer::timeout, [&] { application.stop(); });
    safetyNet.start(30000);
    application.run();
    // The outcomes are written on that thread, so it has to end before they are read.
    laterStarts.join();
    window.close();
    application.setDelegate(nullptr);
    application.setSingleInstanceName("");

    EXPECT_FALSE(application.handedOverToRunningInstance());
    EXPECT_EQ(outcomes[0], Outcome::handedOver);
    EXPECT_EQ(outcomes[1], Outcome::handedOver);
    EXPECT_EQ(outcomes[2], Outcome::handedOver);
    // Several documents come as files, one as a file.
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"will launch", "files /tmp/a.xib /tmp/b c.xib",
                                                         "file /tmp/c.xib", "reopen with windows"}));
}
