/*
 * Asks the file manager over D-Bus to show files, and opens their folders when that fails. A
 * request first drops URLs that are not files, then connects to the bus if no connection is held
 * yet, and sends one asynchronous call. Without an application object or a bus the folders are
 * opened before the method returns; an error reply opens them later, from the event loop.
 */
#include "AppKitGui/DesktopFileViewer.h"

#include "OSLog/OSLog.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <atomic>

namespace {

constexpr const char* fileManagerService = "org.freedesktop.FileManager1";
constexpr const char* fileManagerPath = "/org/freedesktop/FileManager1";

const OSLog& workspaceLog()
{
    static const OSLog log("AppKit", "NSWorkspace");
    return log;
}

std::string inGuillemets(const std::string& text) { return "\u00AB" + text + "\u00BB"; }

// Built from the path, not parsed as a URL, so characters such as "#" or "%" in a file name stay
// part of the name.
QUrl toQUrl(const URL& fileURL) { return QUrl::fromLocalFile(QString::fromStdString(fileURL.path())); }

// Each folder once, in the order of the first file it holds.
void openFolders(const std::vector<URL>& files, const DesktopFileViewer::URLOpener& opener)
{
    std::vector<std::string> opened;
    for (const URL& file : files) {
        URL folder = file.deletingLastPathComponent();
        std::string path = folder.path();
        // Compared by path: /a/x, /b/y and /a/z open /a and then /b. A folder that failed to open
        // is not tried again either.
        if (std::find(opened.begin(), opened.end(), path) != opened.end()) continue;
        opened.push_back(path);
        // An empty opener counts as a failure, since calling an empty std::function would throw.
        if (opener && opener(folder)) os_log(workspaceLog(), OSLogType::info, "Opened the folder " + inGuillemets(path));
        else os_log(workspaceLog(), OSLogType::error, "Could not open the folder " + inGuillemets(path));
    }
}

std::string described(const QDBusError& error)
{
    return (error.name() + ": " + error.message()).toStdString();
}

}  // namespace

struct DesktopFileViewer::Connection {
    QDBusConnection bus;
    // Set for a bus of our own, which is left when the viewer goes.
    QString privateName;
};

DesktopFileViewer::DesktopFileViewer() : DesktopFileViewer(std::nullopt, openWithDesktop) {}

// The opener is held by a shared_ptr so that a pending reply can watch it through a weak_ptr and
// notice when the viewer is gone.
DesktopFileViewer::DesktopFileViewer(std::optional<std::string> busAddress, URLOpener opener)
    : busAddress_(std::move(busAddress)), opener_(std::make_shared<URLOpener>(std::move(opener)))
{
}

DesktopFileViewer::~DesktopFileViewer()
{
    if (!connection_) return;
    // Copied out first, because the reset below destroys the string along with the connection.
    QString privateName = connection_->privateName;
    // Closed only once no connection object refers to it any longer.
    connection_.reset();
    // The session bus has no private name and is shared by the whole process, so it is left
    // connected.
    if (!privateName.isEmpty()) QDBusConnection::disconnectFromBus(privateName);
}

bool DesktopFileViewer::openWithDesktop(const URL& url)
{
    return QDesktopServices::openUrl(url.isFileURL() ? toQUrl(url) : QUrl(QString::fromStdString(url.absoluteString())));
}

void DesktopFileViewer::activateFileViewerSelecting(const std::vector<URL>& fileURLs)
{
    std::vector<URL> files;
    std::copy_if(fileURLs.begin(), fileURLs.end(), std::back_inserter(files), [](const URL& url) { return url.isFileURL(); });
    // With no file left there is nothing to ask for, so neither the bus nor the opener is touched.
    if (files.empty()) return;
    std::string count = std::to_string(files.size());

    // The bus answers on the event loop, which needs an application object.
    if (!QCoreApplication::instance()) {
        os_log(workspaceLog(), OSLogType::error, "No event loop to reach the file manager");
        openFolders(files, *opener_);
        return;
    }
    if (!connection_) {
        if (busAddress_) {
            // Qt hands out connections by name, so two viewers using the same name would share
            // one, and the first to go would disconnect the other. The counter keeps the names
            // apart.
            static std::atomic<int> serial = 0;
            QString name = QStringLiteral("DesktopFileViewer-%1").arg(++serial);
            connection_.reset(new Connection{QDBusConnection::connectToBus(QString::fromStdString(*busAddress_), name), name});
        } else {
            connection_.reset(new Connection{QDBusConnection::sessionBus(), QString()});
        }
    }
    QDBusConnection& bus = connection_->bus;
    if (!bus.isConnected()) {
        os_log(workspaceLog(), OSLogType::error, "No message bus to reach the file manager: " + described(bus.lastError()));
        openFolders(files, *opener_);
        return;
    }

    QStringList uris;
    for (const URL& file : files) uris << toQUrl(file).toString(QUrl::FullyEncoded);
    QDBusMessage call = QDBusMessage::createMethodCall(fileManagerService, fileManagerPath, fileManagerService, "ShowItems");
    // The order of the arguments makes up the method's signature, a list of strings and then a
    // string, and must stay as it is.
    call << uris << QString();
    // The watcher outlives this method, so it lives on the heap and the handler takes its own
    // copies of the files and the count.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    // An answer that comes after the viewer went opens nothing.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [files, count, opener = std::weak_ptr<URLOpener>(opener_)](QDBusPendingCallWatcher* finished) {
                         // Deletion is deferred because the watcher is still emitting the signal
                         // that runs this handler.
                         finished->deleteLater();
                         if (finished->isError()) {
                             os_log(workspaceLog(), OSLogType::error,
                                    "The file manager did not show " + count + " files: " + described(finished->error()));
                             if (auto alive = opener.lock()) openFolders(files, *alive);
                             return;
                         }
                         os_log(workspaceLog(), OSLogType::info, "The file manager shows " + count + " files");
                     });
}
