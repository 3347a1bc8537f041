/*
 * Tests how files are revealed to the user: a file manager on the message bus is asked first, and
 * the containing folders are opened one by one if that fails. A private bus with a fake file
 * manager stands in for the desktop, a callback records the folders instead of opening them, and
 * the captured log shows which way was taken.
 */
#include "AppKitGui/DesktopFileViewer.h"

#include "OSLog/OSLog.h"
#include "TestSupport/PrivateMessageBus.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using testsupport::FakeFileManager;
using testsupport::PrivateMessageBus;

namespace {

using Strings = std::vector<std::string>;

// The workspace's lines of the system log while it lives.
class CapturedLog {
public:
    CapturedLog()
    {
        // The sink holds a pointer to this object, so the destructor has to take it out before the
        // lines go.
        OSLogSetCaptureSink([this](const OSLogEntry& entry) {
            if (entry.category == "NSWorkspace") lines.push_back(entry.message);
        });
    }
    ~CapturedLog() { OSLogSetCaptureSink({}); }
    Strings lines;
};

std::vector<URL> fileURLs(const Strings& paths)
{
    std::vector<URL> urls;
    for (const std::string& path : paths) urls.push_back(URL::fileURLWithPath(path));
    return urls;
}

// What the viewer meets at the other end: a manager that answers, one that replies with an error,
// a bus without a manager, or an address with no bus behind it.
enum class Peer { fileManager, failingFileManager, noService, noBus };

}  // namespace

TEST(DesktopFileViewer, AsksTheFileManagerAndOpensTheFoldersWhenItCannot)
{
    struct Case {
        const char* name;
        Peer peer;
        bool showsThroughBus;
    };
    const Case cases[] = {
        {"a file manager shows them", Peer::fileManager, true},
        {"an error reply", Peer::failingFileManager, false},
        {"no file manager on the bus", Peer::noService, false},
        {"no bus at that address", Peer::noBus, false},
    };
    // Two files share a folder whose name has a space, which checks both the escaping as %20 and
    // that a folder is opened once; the last one sits directly in the root.
    const Strings files = {"/work/a b/x.txt", "/work/c/y.txt", "/work/a b/z", "/top.txt"};
    const QStringList uris = {"file:///work/a%20b/x.txt", "file:///work/c/y.txt", "file:///work/a%20b/z", "file:///top.txt"};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateMessageBus bus;
        ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
        std::unique_ptr<FakeFileManager> manager;
        // The fake must be registered on the bus, and its failure mode set, before the viewer
        // sends its request.
        if (c.peer == Peer::fileManager || c.peer == Peer::failingFileManager) {
            manager = std::make_unique<FakeFileManager>(bus);
            ASSERT_TRUE(manager->isRegistered());
            manager->failing = c.peer == Peer::failingFileManager;
        }
        Strings opened;
        CapturedLog log;
        std::string address = c.peer == Peer::noBus ? "unix:path=/nonexistent/ondrix-bus" : bus.address();
        DesktopFileViewer viewer(address, [&](const URL& folder) {
            opened.push_back(folder.path());
            // One folder in the middle is refused, to show that the viewer goes on to the ones
            // after it.
            return folder.path() != "/work/c";
        });

        viewer.activateFileViewerSelecting(fileURLs(files));
        // The outcome comes with the answer, on the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !log.lines.empty() && (c.showsThroughBus || opened.size() == 3); }, 5000));
        if (manager) {
            // The failing manager gets the request as well: in both cases one call carries all
            // four files in their order.
            EXPECT_EQ(manager->shownItems, std::vector<QStringList>{uris});
        }
        if (c.showsThroughBus) {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(log.lines, Strings{"The file manager shows 4 files"});
            continue;
        }
        // Each folder once, in the order of its first file; the one that failed to open is logged as such.
        EXPECT_EQ(opened, (Strings{"/work/a b", "/work/c", "/"}));
        // One line comes before the three folders' lines; its text is not compared, since the
        // cases fail for different reasons.
        ASSERT_EQ(log.lines.size(), 4u);
        EXPECT_EQ(log.lines[1], "Opened the folder \u00AB/work/a b\u00BB");
        EXPECT_EQ(log.lines[2], "Could not open the folder \u00AB/work/c\u00BB");
        EXPECT_EQ(log.lines[3], "Opened the folder \u00AB/\u00BB");
    }
}

TEST(DesktopFileViewer, LeavesOutWhatIsNotAFile)
{
    Strings opened;
    CapturedLog log;
    DesktopFileViewer viewer("unix:path=/nonexistent/ondrix-bus", [&](const URL& folder) {
        opened.push_back(folder.path());
        return true;
    });
    // Neither a web address alone nor an empty list leaves anything to show, so no folder is
    // opened and nothing is logged.
    viewer.activateFileViewerSelecting({*URL::URLWithString("https://example.com/a/b")});
    viewer.activateFileViewerSelecting({});
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.lines.empty());

    // In a mixed list the file still counts. The test does not wait here, so with no bus to reach,
    // the folder has to be opened before the call returns.
    viewer.activateFileViewerSelecting({*URL::URLWithString("https://example.com/a/b"), URL::fileURLWithPath("/d/e")});
    EXPECT_EQ(opened, Strings{"/d"});
}
