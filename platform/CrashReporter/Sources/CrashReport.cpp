/*
 * Turns the protobuf bytes of a stored report into a CrashReport and lays such a report out as
 * text. Parsing unpacks into a temporary protobuf-c message, checks it, then copies its values
 * out, so the result owns its strings and outlives the message. The formatter works from that
 * struct alone and looks up no symbols.
 */
#include "CrashReporter/CrashReport.h"

#include "SignalHandler.h"

#include "StoredCrashReport.pb-c.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

// The null allocator must match the one passed to unpack in parse, since the message is freed the
// way it was allocated.
struct ReportDeleter {
  void operator()(Ondrixcrash__Report* report) const { ondrixcrash__report__free_unpacked(report, nullptr); }
};

std::string text(const char* value) { return value ? std::string(value) : std::string(); }

// sigabbrev_np leaves out the prefix: 11 gives "SEGV", hence "SIGSEGV". For a number it does not
// know it returns null, and the result reads like "signal 200".
std::string signalName(int signal) {
  const char* abbreviation = sigabbrev_np(signal);
  return abbreviation ? std::string("SIG") + abbreviation : "signal " + std::to_string(signal);
}

std::string lastComponent(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Text of 512 characters or more is cut to 511, as snprintf stays within the buffer and terminates
// it.
std::string format(const char* pattern, auto... values) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, pattern, values...);
  return buffer;
}

}  // namespace

CrashReport CrashReport::parse(const Data& data) {
  std::unique_ptr<Ondrixcrash__Report, ReportDeleter> stored(
      ondrixcrash__report__unpack(nullptr, data.count(), data.bytes()));
  if (!stored) throw CrashReportError("The crash report is damaged");
  // Empty input unpacks without error but with version 0, so this check is what rejects it.
  if (stored->format_version != crash_detail::storedFormatVersion)
    throw CrashReportError("Unknown crash report format " + std::to_string(stored->format_version));
  if (stored->signal <= 0) throw CrashReportError("The crash report names no signal");
  CrashReport report;
  report.signal = stored->signal;
  report.signalCode = stored->signal_code;
  report.faultAddress = stored->fault_address;
  report.timeSeconds = stored->time_seconds;
  report.processID = stored->process_id;
  report.threadID = stored->thread_id;
  report.processName = text(stored->process_name);
  report.executablePath = text(stored->executable_path);
  report.system = text(stored->system);
  for (std::size_t i = 0; i < stored->n_frames; ++i) {
    const Ondrixcrash__Frame* frame = stored->frames[i];
    report.frames.push_back({frame->address, text(frame->image), frame->image_base});
  }
  return report;
}

std::string CrashReportTextFormatter::stringValueForCrashReport(const CrashReport& report) {
  std::time_t time = static_cast<std::time_t>(report.timeSeconds);
  std::tm utc{};
  // The pattern below prints a fixed +0000, so the time has to be broken down as UTC, not local
  // time.
  gmtime_r(&time, &utc);
  char date[64];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S +0000", &utc);

  std::string out;
  out += "Process:         " + report.processName + " [" + std::to_string(report.processID) + "]\n";
  out += "Path:            " + report.executablePath + "\n";
  out += "OS Version:      " + report.system + "\n";
  out += std::string("Date/Time:       ") + date + "\n";
  out += "Report Version:  " + std::to_string(crash_detail::storedFormatVersion) + "\n\n";
  out += "Exception Type:  " + signalName(report.signal) + " (" + std::to_string(report.signal) + ")\n";
  out += "Exception Code:  " + std::to_string(report.signalCode) + "\n";
  out += format("Exception Address: 0x%016" PRIx64 "\n", report.faultAddress);
  out += "Crashed Thread:  " + std::to_string(report.threadID) + "\n\n";
  out += "Thread " + std::to_string(report.threadID) + " Crashed:\n";
  for (std::size_t i = 0; i < report.frames.size(); ++i) {
    const CrashReport::Frame& frame = report.frames[i];
    std::string image = frame.image.empty() ? "???" : lastComponent(frame.image);
    // Without an image there is no base to subtract. With one, address 0x401234 and base 0x400000
    // end the row in "0x400000 + 4660": the offset is decimal, the addresses hexadecimal.
    if (frame.image.empty())
      out += format("%-4zu%-32s0x%016" PRIx64 "\n", i, image.c_str(), frame.address);
    else
      out += format("%-4zu%-32s0x%016" PRIx64 " 0x%" PRIx64 " + %" PRIu64 "\n", i, image.c_str(), frame.address,
                    frame.imageBase, frame.address - frame.imageBase);
  }
  if (report.frames.empty()) out += "(no frames)\n";
  return out;
}
