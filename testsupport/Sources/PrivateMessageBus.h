#pragma once
// A message bus of the test's own: a dbus-daemon listening in a temporary folder, with no services it could
// start, stopped with the object; and a stand-in for the desktop's file manager on it, which records what
// it is asked to show. Header-only: only test executables that link Qt's D-Bus module include it.

#include "TestSupport/TemporaryDirectory.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class PrivateMessageBus {
public:
    PrivateMessageBus()
    {
        std::string config = directory_.writeFile("bus.conf", R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=)" + directory_.path() + R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
        daemon_.start("dbus-daemon", {"--nofork", "--print-address", "--config-file=" + QString::fromStdString(config)});
        if (!daemon_.waitForStarted(5000)) return;
        while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {}
        address_ = daemon_.readLine().trimmed().toStdString();
    }
    ~PrivateMessageBus()
    {
        for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    PrivateMessageBus(const PrivateMessageBus&) = delete;
    PrivateMessageBus& operator=(const PrivateMessageBus&) = delete;

    // Empty when the daemon did not start.
    const std::string& address() const { return address_; }

    // A connection of its own to the bus, left when the bus stops.
    QDBusConnection connect()
    {
        QString name = QStringLiteral("PrivateMessageBus-%1").arg(names_.size() + 1);
        names_.push_back(name);
        return QDBusConnection::connectToBus(QString::fromStdString(address_), name);
    }

private:
    TemporaryDirectory directory_;
    QProcess daemon_;
    std::string address_;
    std::vector<QString> names_;
};

// Owns the file manager's name and object; answers "ShowItems" with success, or with an error while
// `failing` is set.
class FakeFileManager : public QDBusVirtualObject {
public:
    static constexpr const char* service = "org.freedesktop.FileManager1";
    static constexpr const char* path = "/org/freedesktop/FileManager1";

    explicit FakeFileManager(PrivateMessageBus& bus) : connection_(bus.connect())
    {
        registered_ = connection_.registerService(service) && connection_.registerVirtualObject(path, this);
    }
    ~FakeFileManager() override
    {
        connection_.unregisterObject(path);
        connection_.unregisterService(service);
    }

    bool isRegistered() const { return registered_; }

    // The URIs of each "ShowItems" call, in order.
    std::vector<QStringList> shownItems;
    bool failing = false;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != service || message.member() != "ShowItems" || message.arguments().size() != 2) {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
            return true;
        }
        shownItems.push_back(message.arguments().at(0).toStringList());
        connection.send(failing ? message.createErrorReply(QDBusError::Failed, "cannot show the items")
                                : message.createReply());
        return true;
    }

private:
    QDBusConnection connection_;
    bool registered_ = false;
};

}  // namespace testsupport
