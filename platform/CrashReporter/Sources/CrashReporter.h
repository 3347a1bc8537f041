#pragma once
// The process's crash reporter: once enabled, a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT,
// SIGTRAP) writes one pending report into the configured folder, replacing any earlier one; the next run
// reads it back with CrashReport::parse and deletes it when it has been dealt with.
#include "Foundation/Data.h"

#include <memory>
#include <stdexcept>
#include <string>

class CrashReporterError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct CrashReporterConfig {
  // "$XDG_STATE_HOME/ondrix/CrashReports", or "~/.local/state/ondrix/CrashReports".
  static std::string defaultDirectory();

  std::string directory = defaultDirectory();
};

class CrashReporter {
public:
  // None when the configuration has no absolute folder.
  static std::shared_ptr<CrashReporter> make(CrashReporterConfig config);

  // Makes the folder and installs the signal handlers, on an alternate stack for the calling thread (so
  // that its stack overflow is reported too). Only one reporter of a process is enabled; enabling another
  // points the handlers at its folder. Throws CrashReporterError.
  void enable();

  bool hasPendingCrashReport() const;
  // Throws CrashReporterError when there is none or it cannot be read.
  Data loadPendingCrashReportData() const;
  // True when no pending report is left.
  bool purgePendingCrashReport() const;

  const std::string& pendingCrashReportPath() const { return pendingPath_; }

private:
  explicit CrashReporter(CrashReporterConfig config);

  CrashReporterConfig config_;
  std::string pendingPath_;
};

// Stops the process at once with a trap instruction.
[[noreturn]] void forceCrash();
