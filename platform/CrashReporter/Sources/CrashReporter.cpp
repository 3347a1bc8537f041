/*
 * Chooses and prepares the report folder, hands the file paths to the signal handlers, and gives
 * the next run access to what they left there. The pending path is fixed at construction and
 * shared by every later step, so a reporter that was never enabled can still load or purge the
 * report of an earlier run.
 */
#include "CrashReporter/CrashReporter.h"

#include "SignalHandler.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* pendingFileName = "PendingCrashReport.pb";

// A sibling in the same folder, so that the handler's rename stays within one file system.
std::string temporaryPathFor(const std::string& pendingPath) { return pendingPath + ".partial"; }

}  // namespace

// A variable that is unset, empty or relative is passed over. With neither usable the result is
// empty, which make answers with null.
std::string CrashReporterConfig::defaultDirectory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') return std::string(state) + "/ondrix/CrashReports";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/state/ondrix/CrashReports";
  return {};
}

std::shared_ptr<CrashReporter> CrashReporter::make(CrashReporterConfig config) {
  if (config.directory.empty() || config.directory.front() != '/') return nullptr;
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<CrashReporter>(new CrashReporter(std::move(config)));
}

CrashReporter::CrashReporter(CrashReporterConfig config)
    : config_(std::move(config)), pendingPath_(config_.directory + "/" + pendingFileName) {}

void CrashReporter::enable() {
  std::error_code error;
  std::filesystem::create_directories(config_.directory, error);
  if (error) throw CrashReporterError("Cannot create the crash report folder " + config_.directory + ": " + error.message());
  // Replaces the mode of a folder that already existed too, leaving access to its owner alone.
  std::filesystem::permissions(config_.directory, std::filesystem::perms::owner_all, error);
  crash_detail::installSignalHandlers(pendingPath_, temporaryPathFor(pendingPath_));
}

bool CrashReporter::hasPendingCrashReport() const {
  std::error_code error;
  return std::filesystem::is_regular_file(pendingPath_, error);
}

Data CrashReporter::loadPendingCrashReportData() const {
  std::ifstream file(pendingPath_, std::ios::binary);
  if (!file) throw CrashReporterError("Cannot read the pending crash report " + pendingPath_ + ": " + std::strerror(errno));
  Data::Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw CrashReporterError("Cannot read the pending crash report " + pendingPath_);
  return Data(std::move(bytes));
}

// Removing a file that does not exist is no error, so purging twice succeeds both times.
bool CrashReporter::purgePendingCrashReport() const {
  std::error_code error;
  std::filesystem::remove(temporaryPathFor(pendingPath_), error);
  std::filesystem::remove(pendingPath_, error);
  return !error && !hasPendingCrashReport();
}

void forceCrash() { __builtin_trap(); }
