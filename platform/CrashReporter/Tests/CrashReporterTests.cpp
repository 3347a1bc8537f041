/*
 * Crashes forked children on purpose and checks from the parent how they ended and what report
 * they left. The parent opens the same folder with a reporter it does not enable, which is how a
 * later run would read the report. Further tests cover replacing and purging reports, refused
 * input and the default folder.
 */
#include "CrashReporter/CrashReport.h"
#include "CrashReporter/CrashReporter.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

// Each call uses over 1 KiB, so an 8 MiB stack is gone in fewer than 8192 calls. Adding frame[0]
// after the call returns, with the array volatile, keeps the recursion from becoming a loop that
// needs no stack.
[[gnu::noinline]] int overflowStack(volatile char* previous, int depth) {
  volatile char frame[1024];
  frame[0] = previous ? previous[0] : 1;
  if (depth == -1) return 0;
  return overflowStack(frame, depth + 1) + frame[0];
}

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};

// Runs `crash` in a child whose crash reporter writes into `folder`, after `prepare`; returns the
// child's wait status, or that of a kill after 30 s.
int runCrashingChild(const std::string& folder, const std::function<void()>& crash,
                     const std::function<void()>& prepare = {}) {
  pid_t pid = fork();
  if (pid == 0) {
    // The crashes are intended, so they should leave no core files behind.
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // A sanitizer's own handlers would take the re-raised signal and end the child by abort.
    for (int signal : fatalSignals) std::signal(signal, SIG_DFL);
    // Comes after the reset to default and before enable, so an action set here is the one the
    // reporter saves as the previous one.
    if (prepare) prepare();
    auto reporter = CrashReporter::make({folder});
    // The exit codes tell the failures apart: 90 for no reporter, 91 for a failed enable, 92 for a
    // crash function that returned. _exit also keeps the child from running the parent's exit
    // handlers.
    if (!reporter) _exit(90);
    try {
      reporter->enable();
    } catch (...) {
      _exit(91);
    }
    crash();
    _exit(92);
  }
  int status = 0;
  // waitpid with WNOHANG returns 0 while the child runs. 3000 rounds of 10 ms make the 30 s limit,
  // which turns a child hanging in its handler into a SIGKILL status.
  for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
    if (waited == 3000) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    usleep(10000);
  }
  return status;
}

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

CrashReport pendingReport(const CrashReporter& reporter) { return CrashReport::parse(reporter.loadPendingCrashReportData()); }

// The wait status shows that the signal was delivered again after the report was written. The
// stack overflow case also depends on the alternate stack, as the handler could not run on the
// exhausted one.
TEST(CrashReporterTest, EachFatalSignalLeavesOnePendingReport) {
  struct Case {
    const char* name;
    std::function<void()> crash;
    int signal;
  } cases[] = {
      {"forceCrash", [] { forceCrash(); }, SIGILL},
      {"abort", [] { std::abort(); }, SIGABRT},
      {"stack overflow", [] { overflowStack(nullptr, 0); }, SIGSEGV},
      {"SIGBUS", [] { raise(SIGBUS); }, SIGBUS},
      {"SIGFPE", [] { raise(SIGFPE); }, SIGFPE},
      {"SIGTRAP", [] { raise(SIGTRAP); }, SIGTRAP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TemporaryDirectory folder;
    int status = runCrashingChild(folder.path(), c.crash);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.signal);

    auto reporter = CrashReporter::make({folder.path()});
    ASSERT_TRUE(reporter->hasPendingCrashReport());
    // Comparing the whole listing also proves that no partial file stayed behind.
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"PendingCrashReport.pb"});
    CrashReport report = pendingReport(*reporter);
    EXPECT_EQ(report.signal, c.signal);
    EXPECT_FALSE(report.frames.empty());
    EXPECT_EQ(report.processName, "CrashReporterTests");
  }
}

// The saved SIGSEGV action calls abort. If only SIGSEGV had been restored, SIGABRT would enter
// handleSignal again, find the handling flag set and pause until the 30 s kill, giving SIGKILL
// here instead of SIGABRT.
TEST(CrashReporterTest, APreviousActionThatAbortsEndsTheProcess) {
  testsupport::TemporaryDirectory folder;
  auto abortingAction = [] {
    std::signal(SIGSEGV, [](int) { std::abort(); });
  };
  int status = runCrashingChild(folder.path(), [] { raise(SIGSEGV); }, abortingAction);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  // The report keeps the first signal, not the SIGABRT that ended the process.
  EXPECT_EQ(pendingReport(*CrashReporter::make({folder.path()})).signal, SIGSEGV);
}

TEST(CrashReporterTest, ForcedCrashReadsAsTextWithSignalAndBacktrace) {
  testsupport::TemporaryDirectory folder;
  int status = runCrashingChild(folder.path(), [] { forceCrash(); });
  ASSERT_TRUE(WIFSIGNALED(status));

  auto reporter = CrashReporter::make({folder.path()});
  CrashReport report = pendingReport(*reporter);
  // The backtrace starts at the trap, inside this executable, not in the handler.
  ASSERT_FALSE(report.frames.empty());
  EXPECT_EQ(std::filesystem::path(report.frames[0].image).filename(), "CrashReporterTests");
  // For an illegal instruction the fault address is that of the instruction itself, so both values
  // must agree.
  EXPECT_EQ(report.frames[0].address, report.faultAddress);
  // A lower bound only, to catch a time that was left at zero or not counted in seconds.
  EXPECT_GT(report.timeSeconds, 1700000000);

  std::string text = CrashReportTextFormatter::stringValueForCrashReport(report);
  EXPECT_NE(text.find("Exception Type:  SIGILL (4)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Process:         CrashReporterTests [" + std::to_string(report.processID) + "]"), std::string::npos);
  // The index is padded to four characters, hence the three spaces after the 0.
  EXPECT_NE(text.find("Thread " + std::to_string(report.threadID) + " Crashed:\n0   CrashReporterTests"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\n1   "), std::string::npos) << text;
}

TEST(CrashReporterTest, NewCrashReplacesThePendingReportAndPurgeRemovesIt) {
  testsupport::TemporaryDirectory folder;
  runCrashingChild(folder.path(), [] { forceCrash(); });
  runCrashingChild(folder.path(), [] { std::abort(); });
  auto reporter = CrashReporter::make({folder.path()});
  EXPECT_EQ(filesIn(folder.path()).size(), 1u);
  EXPECT_EQ(pendingReport(*reporter).signal, SIGABRT);

  EXPECT_TRUE(reporter->purgePendingCrashReport());
  EXPECT_FALSE(reporter->hasPendingCrashReport());
  EXPECT_TRUE(filesIn(folder.path()).empty());
  EXPECT_THROW(reporter->loadPendingCrashReportData(), CrashReporterError);
  // Nothing is left to remove, and that counts as success.
  EXPECT_TRUE(reporter->purgePendingCrashReport());
}

TEST(CrashReporterTest, RefusesFoldersAndDataItCannotUse) {
  EXPECT_EQ(CrashReporter::make({""}), nullptr);
  EXPECT_EQ(CrashReporter::make({"relative/folder"}), nullptr);

  testsupport::TemporaryDirectory folder;
  std::string file = folder.writeFile("plain", "x");
  // The parent of this folder is a plain file, so creating it must fail.
  EXPECT_THROW(CrashReporter::make({file + "/below"})->enable(), CrashReporterError);

  // The top bit of each byte says that the number continues, so the first field tag never ends and
  // unpacking fails.
  EXPECT_THROW(CrashReport::parse(Data(std::string_view("\xff\xff\xff"))), CrashReportError);
  // No bytes decode as a report of format 0.
  EXPECT_THROW(CrashReport::parse(Data()), CrashReportError);
}

TEST(CrashReporterTest, DefaultFolderFollowsTheStateHome) {
  const char* saved = std::getenv("XDG_STATE_HOME");
  // Copied because setenv may invalidate the pointer from getenv; afterwards saved only tells
  // whether the variable was set.
  std::string previous = saved ? saved : "";
  setenv("XDG_STATE_HOME", "/state", 1);
  EXPECT_EQ(CrashReporterConfig::defaultDirectory(), "/state/ondrix/CrashReports");
  setenv("XDG_STATE_HOME", "relative", 1);
  EXPECT_EQ(CrashReporterConfig::defaultDirectory(), std::string(std::getenv("HOME")) + "/.local/state/ondrix/CrashReports");
  if (saved)
    setenv("XDG_STATE_HOME", previous.c_str(), 1);
  else
    unsetenv("XDG_STATE_HOME");
}

}  // namespace
