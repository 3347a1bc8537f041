/*
 * Drives the failure and success reporting mixed into view controllers. One controller sends its
 * reports up to a shown window, where they appear as message boxes; another overrides the
 * presentation and records the errors instead. The fixture collects log entries through a capture
 * sink, since a failure is both logged and presented while a success is only presented. Reports
 * may also start on a dispatch queue, so what they write is guarded by mutexes and the test turns
 * the main loop until they arrive.
 */
#include "vynUIExtensions/Reporting/FailureReporting.h"

#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindow.h"
#include "Dispatch/MainLoop.h"
#include "OSLog/OSLog.h"
#include "TestSupportGui/Grabs.h"

#include <QMessageBox>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

using namespace qo;

namespace {

struct ComponentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ReportingController : public NSViewController, public FailureReporting, public SuccessReporting {};

// Records what reaches its presentation, and on which thread.
class RecordingController : public NSViewController, public FailureReporting {
public:
    using FailureReporting::reportFailure;

    struct Presented {
        NSError error;
        bool onMainThread;
    };

    // Declaring this override would hide the base's other reportFailure overloads, such as the one
    // taking a queue; the using declaration above keeps them callable.
    void reportFailure(const std::exception& error) override
    {
        ++reports;
        FailureReporting::reportFailure(error);
    }
    // Takes the place of the alert. It locks because the test reads the same vector while it
    // waits.
    void presentError(const NSError& error) override
    {
        std::lock_guard guard(*mutex);
        presented->push_back({error, MainLoop::isMainThread()});
    }

    std::atomic<int> reports = 0;
    // Shared with the test, which may drop the controller first.
    std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
    std::shared_ptr<std::vector<Presented>> presented = std::make_shared<std::vector<Presented>>();
};

class Reporting : public ::testing::Test {
protected:
    // The sink holds this fixture's address and locks because entries can come from a queue's
    // thread. TearDown must remove it before the fixture is destroyed.
    void SetUp() override
    {
        OSLogSetCaptureSink([this](const OSLogEntry& entry) {
            std::lock_guard guard(mutex);
            entries.push_back(entry);
        });
    }
    void TearDown() override { OSLogSetCaptureSink({}); }

    // Returns a copy made under the lock, so tests can inspect it while logging goes on.
    std::vector<OSLogEntry> logged()
    {
        std::lock_guard guard(mutex);
        return entries;
    }

    std::mutex mutex;
    std::vector<OSLogEntry> entries;
};

// A controller whose view is a shown window's content: its reports go up to the window.
struct ShownScreen {
    ShownScreen() : controller(std::make_shared<ReportingController>())
    {
        window.setContentViewController(controller);
        window.makeKeyAndOrderFront();
    }
    // The boxes are children of the window's widget. findChildren answers a separate list, so
    // deleting them in the loop does not disturb the iteration.
    ~ShownScreen()
    {
        for (QMessageBox* box : alerts()) delete box;
        window.close();
    }
    QList<QMessageBox*> alerts() const { return window.qtWidget()->findChildren<QMessageBox*>(); }

    NSWindow window{CGRect(100, 100, 400, 300), NSWindow::StyleMask::titled};
    std::shared_ptr<ReportingController> controller;
};

}  // namespace

TEST_F(Reporting, AFailureIsLoggedThenShownInAWindowModalAlert)
{
    ShownScreen screen;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.window.qtWidget()));
    // The exception does not leave this call: it is caught, logged and presented before the call
    // returns, so the checks below need no wait.
    screen.controller->performReportingFailure([] { throw ComponentError("The disk is full."); });

    auto entries = logged();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].subsystem, "com.qo.ui");
    EXPECT_EQ(entries[0].category, "com.qo.view");
    EXPECT_EQ(entries[0].type, OSLogType::error);
    // The message is matched in two pieces, so the text between the file name and the function,
    // such as a line number, may change freely.
    EXPECT_NE(entries[0].message.find("FailureReporting.cpp:"), std::string::npos) << entries[0].message;
    EXPECT_NE(entries[0].message.find(" ⋆ reportFailure(error:) → The disk is full."), std::string::npos)
        << entries[0].message;

    auto alerts = screen.alerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->text(), "The disk is full.");
    EXPECT_EQ(alerts[0]->windowModality(), Qt::WindowModal);
    testsupport::grabToArtifact(*alerts[0], "failure-alert.png");
}

TEST_F(Reporting, SuccessIsShownWithoutALogAndAQuietClosureReportsNothing)
{
    ShownScreen screen;
    // A closure that throws nothing leaves no alert. The empty log at the end covers this call as
    // well as the success report.
    screen.controller->performReportingFailure([] {});
    EXPECT_TRUE(screen.alerts().isEmpty());

    screen.controller->reportSuccess("Saved");
    auto alerts = screen.alerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->text(), "Saved");
    EXPECT_TRUE(logged().empty());
}

TEST_F(Reporting, APlatformErrorIsPresentedAsItIs)
{
    RecordingController controller;
    // The extra "attempt" entry shows that the whole userInfo is kept. An error rebuilt from its
    // description alone would lose it, along with the domain and code.
    NSError error("com.ondrix.tests", 42, {{NSLocalizedDescriptionKey, "Not now"}, {"attempt", "3"}});
    controller.reportFailure(error);
    ASSERT_EQ(controller.presented->size(), 1u);
    const NSError& presented = controller.presented->front().error;
    EXPECT_EQ(presented.domain(), "com.ondrix.tests");
    EXPECT_EQ(presented.code(), 42);
    EXPECT_EQ(presented.userInfo(), error.userInfo());
}

TEST_F(Reporting, QueuedReportsArePresentedInOrderOnTheMainThreadAfterTheScreenClosed)
{
    auto controller = std::make_shared<RecordingController>();
    // These copies keep the mutex and the list alive once the controller is gone.
    auto mutex = controller->mutex;
    auto presented = controller->presented;
    DispatchQueue queue("com.ondrix.tests.reports");
    controller->reportFailure(ComponentError("first"), queue);
    controller->performReportingFailure(queue, [] { throw ComponentError("second"); });
    // A quiet closure on the queue adds nothing, so two reports and two log entries are expected
    // from three calls.
    controller->performReportingFailure(queue, [] {});
    // The screen goes; the reports keep it until they are shown.
    std::weak_ptr<RecordingController> closed = controller;
    controller.reset();

    // Presentation needs the main thread, so the loop has to run here. Waiting for expired() as
    // well proves that the finished reports let go of the controller and do not leak it.
    ASSERT_TRUE(MainLoop::runUntil([&] {
        std::lock_guard guard(*mutex);
        return presented->size() == 2 && closed.expired();
    }));
    // The mutex is not recursive, so this lock is taken only after the wait, whose condition locks
    // it on each check.
    std::lock_guard guard(*mutex);
    EXPECT_EQ((*presented)[0].error.localizedDescription(), "first");
    EXPECT_EQ((*presented)[1].error.localizedDescription(), "second");
    EXPECT_TRUE((*presented)[0].onMainThread);
    EXPECT_TRUE((*presented)[1].onMainThread);
    EXPECT_EQ(logged().size(), 2u);
}
