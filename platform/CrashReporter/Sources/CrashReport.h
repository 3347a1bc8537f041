#pragma once
// A crash report read back from its stored form, and its text layout.
#include "Foundation/Data.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class CrashReportError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct CrashReport {
  struct Frame {
    std::uint64_t address = 0;
    std::string image;  // empty when no loaded object held the address
    std::uint64_t imageBase = 0;
  };

  int signal = 0;
  int signalCode = 0;
  std::uint64_t faultAddress = 0;
  std::int64_t timeSeconds = 0;  // since 1970, UTC
  int processID = 0;
  int threadID = 0;
  std::string processName;
  std::string executablePath;
  std::string system;
  std::vector<Frame> frames;  // innermost first, starting at the faulting instruction

  // Throws CrashReportError when the bytes are not a stored report of a known format.
  static CrashReport parse(const Data& data);
};

// The report as text: a header of process, system, time and exception, then the crashed thread's frames
// as "index  image  address  base + offset", unsymbolicated.
struct CrashReportTextFormatter {
  static std::string stringValueForCrashReport(const CrashReport& report);
};
