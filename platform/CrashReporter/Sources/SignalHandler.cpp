/*
 * Catches fatal signals and writes a packed protobuf report of the crash before letting the
 * process die of the same signal. Installation runs in normal context and fills one static state
 * block with paths, process description and a table of loaded objects. The handler then only reads
 * those, collects the stack, packs the report into a static buffer and renames it into place.
 * Finally it restores the earlier signal actions and raises the signal again.
 */
#include "SignalHandler.h"

#include "CrashReporter/CrashReporter.h"

#include "StoredCrashReport.pb-c.h"

#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace crash_detail {

namespace {

constexpr int handledSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr int signalCount = sizeof handledSignals / sizeof handledSignals[0];
constexpr int maxFrames = 128;
constexpr int maxImages = 512;
constexpr std::size_t namePoolSize = 128 * 1024;
constexpr std::size_t reportBufferSize = 256 * 1024;
constexpr std::size_t alternateStackSize = 64 * 1024;

// The load address can differ from the start of the range: an executable linked at a fixed address
// has base 0 but may begin at 0x400000. Lookups use the range, while offsets in the report are
// taken from the base.
struct Image {
  std::uintptr_t base;   // load address
  std::uintptr_t begin;  // first and past-the-last address of its loaded segments
  std::uintptr_t end;
  char* name;
};

// All the handler's memory, made before any signal arrives.
struct HandlerState {
  char pendingPath[PATH_MAX];
  char temporaryPath[PATH_MAX];
  char executablePath[PATH_MAX];
  char processName[256];
  char system[512];
  Image images[maxImages];
  int imageCount;
  char namePool[namePoolSize];
  std::size_t namePoolUsed;
  void* addresses[maxFrames];
  Ondrixcrash__Frame frames[maxFrames];
  Ondrixcrash__Frame* framePointers[maxFrames];
  Ondrixcrash__Report report;
  std::uint8_t buffer[reportBufferSize];
  struct sigaction previous[signalCount];
  alignas(16) char alternateStack[alternateStackSize];
};

// Static because the handler may not allocate, and because the 256 KiB report buffer alone would
// not fit on the 64 KiB alternate stack.
HandlerState state;
std::atomic<bool> installed{false};
// Set by the first crash and not cleared again: the state block serves a single report.
std::atomic<bool> handling{false};

// Cuts text that is too long and terminates it in any case: 300 characters into a capacity of 256
// leave 255 and the terminator. The capacity must be at least 1.
void copyText(char* to, std::size_t capacity, const char* from) {
  std::size_t n = std::strlen(from);
  if (n >= capacity) n = capacity - 1;
  std::memcpy(to, from, n);
  to[n] = '\0';
}

// Packs names end to end, each with its terminator. Returns null once a name no longer fits and
// leaves the pool unchanged; the copies stay valid until namePoolUsed is reset.
char* poolCopy(const char* text) {
  std::size_t n = std::strlen(text) + 1;
  if (state.namePoolUsed + n > namePoolSize) return nullptr;
  char* copy = state.namePool + state.namePoolUsed;
  std::memcpy(copy, text, n);
  state.namePoolUsed += n;
  return copy;
}

// Callback of dl_iterate_phdr, where a nonzero return ends the walk. A full table or name pool
// therefore keeps the objects recorded so far, and addresses in the others get no image name.
int recordImage(dl_phdr_info* info, std::size_t, void*) {
  if (state.imageCount == maxImages) return 1;
  std::uintptr_t begin = UINTPTR_MAX;
  std::uintptr_t end = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD) continue;
    // The range spans all loaded segments. With load address 0x10000 and segments at 0x0 (size
    // 0x1000) and 0x2000 (size 0x500), it runs from 0x10000 to 0x12500, gaps included.
    begin = std::min<std::uintptr_t>(begin, info->dlpi_addr + header.p_vaddr);
    end = std::max<std::uintptr_t>(end, info->dlpi_addr + header.p_vaddr + header.p_memsz);
  }
  // Still true when the object has no loadable segment, as begin and end then keep their starting
  // values.
  if (begin >= end) return 0;
  // The main program is listed with an empty name, so executablePath must be filled before the
  // walk starts.
  const char* name = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : state.executablePath;
  char* copy = poolCopy(name);
  if (!copy) return 1;
  state.images[state.imageCount++] = {info->dlpi_addr, begin, end, copy};
  return 0;
}

void prepareProcessDescription() {
  // readlink adds no terminator, hence the byte held back for it; a failure returns -1 and leaves
  // the path empty.
  ssize_t n = readlink("/proc/self/exe", state.executablePath, sizeof state.executablePath - 1);
  state.executablePath[n > 0 ? n : 0] = '\0';
  copyText(state.processName, sizeof state.processName, program_invocation_short_name);
  utsname names{};
  state.system[0] = '\0';
  if (uname(&names) == 0) {
    std::string text = std::string(names.sysname) + " " + names.release + " " + names.version + " " + names.machine;
    copyText(state.system, sizeof state.system, text.c_str());
  }
  // Both are reset together, since the table's names point into the pool. Objects loaded after
  // this walk are missing from the table until installation is run again.
  state.imageCount = 0;
  state.namePoolUsed = 0;
  dl_iterate_phdr(recordImage, nullptr);
}

// ---- From here on, only what the signal handler runs: no allocation, no locks, no stdio. ----

std::uintptr_t faultingInstruction(void* context) {
  auto* machine = static_cast<ucontext_t*>(context);
  if (!machine) return 0;
#if defined(__x86_64__)
  return static_cast<std::uintptr_t>(machine->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return static_cast<std::uintptr_t>(machine->uc_mcontext.pc);
#else
  // Zero means unknown, and fillFrames then keeps the whole backtrace.
  return 0;
#endif
}

const Image* imageContaining(std::uintptr_t address) {
  for (int i = 0; i < state.imageCount; ++i)
    if (address >= state.images[i].begin && address < state.images[i].end) return &state.images[i];
  return nullptr;
}

// Given the addresses {handler, trampoline, pc, caller}, first becomes 2 and the report gets two
// frames, pc and caller. If pc is not among them, first stays 0 and the handler's own frames are
// kept.
void fillFrames(void* context) {
  int count = backtrace(state.addresses, maxFrames);
  // Leave out the handler's own frames: start at the interrupted instruction when it is on the stack.
  int first = 0;
  std::uintptr_t pc = faultingInstruction(context);
  for (int i = 0; i < count && pc; ++i) {
    if (reinterpret_cast<std::uintptr_t>(state.addresses[i]) == pc) {
      first = i;
      break;
    }
  }
  int n = 0;
  for (int i = first; i < count; ++i, ++n) {
    Ondrixcrash__Frame& frame = state.frames[n];
    ondrixcrash__frame__init(&frame);
    frame.address = reinterpret_cast<std::uintptr_t>(state.addresses[i]);
    if (const Image* image = imageContaining(frame.address)) {
      frame.image = image->name;
      frame.image_base = image->base;
    }
    // protobuf-c takes a repeated message field as an array of pointers, so each frame needs an
    // entry here besides its storage.
    state.framePointers[n] = &frame;
  }
  state.report.frames = state.framePointers;
  state.report.n_frames = static_cast<std::size_t>(n);
}

// write may take only part: if 600 of 1000 bytes are accepted, the next round offers the remaining
// 400. A call interrupted by a signal is repeated.
void writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    ssize_t n = write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
}

void writeReport(int signal, siginfo_t* info, void* context) {
  Ondrixcrash__Report& report = state.report;
  ondrixcrash__report__init(&report);
  report.format_version = storedFormatVersion;
  report.signal = signal;
  report.signal_code = info ? info->si_code : 0;
  report.fault_address = info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  report.time_seconds = now.tv_sec;
  report.process_id = static_cast<std::int32_t>(getpid());
  report.thread_id = static_cast<std::int32_t>(syscall(SYS_gettid));
  report.process_name = state.processName;
  report.executable_path = state.executablePath;
  report.system = state.system;
  fillFrames(context);

  // A report too large for the buffer loses its image paths, then frames, rather than being lost.
  if (ondrixcrash__report__get_packed_size(&report) > reportBufferSize)
    for (std::size_t i = 0; i < report.n_frames; ++i) state.frames[i].image = const_cast<char*>(protobuf_c_empty_string);
  while (report.n_frames > 0 && ondrixcrash__report__get_packed_size(&report) > reportBufferSize) --report.n_frames;
  // pack is given no capacity, so the size has to be brought within the buffer first. 128 frames
  // with 3000-byte paths would need over 384000 bytes against the 262144 available.
  std::size_t length = ondrixcrash__report__pack(&report, state.buffer);

  // Written aside and renamed, so a pending report is never half-written.
  int fd = open(state.temporaryPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  writeAll(fd, state.buffer, length);
  // Flushes the contents before the rename gives them the pending name.
  fsync(fd);
  close(fd);
  rename(state.temporaryPath, state.pendingPath);
}

void handleSignal(int signal, siginfo_t* info, void* context) {
  // A second thread crashing meanwhile waits for the first to end the process.
  if (handling.exchange(true)) {
    for (;;) pause();
  }
  int saved = errno;
  writeReport(signal, info, context);
  // Every action goes back, so one that ends the process by another of these signals (abort) is not
  // caught again and left waiting.
  for (int i = 0; i < signalCount; ++i) sigaction(handledSignals[i], &state.previous[i], nullptr);
  errno = saved;
  // Delivered once the handler returns, to the action that was there before.
  raise(signal);
}

}  // namespace

void installSignalHandlers(const std::string& pendingPath, const std::string& temporaryPath) {
  // A path of exactly PATH_MAX characters leaves no room for the terminator. Refusing it here
  // means copyText never shortens either path.
  if (pendingPath.size() >= PATH_MAX || temporaryPath.size() >= PATH_MAX)
    throw CrashReporterError("Crash report path too long: " + pendingPath);
  // The first backtrace() loads the unwinder, which allocates; do it now, not in the handler.
  void* probe[1];
  backtrace(probe, 1);
  copyText(state.pendingPath, sizeof state.pendingPath, pendingPath.c_str());
  copyText(state.temporaryPath, sizeof state.temporaryPath, temporaryPath.c_str());
  prepareProcessDescription();

  stack_t current{};
  // An alternate stack the thread already has is kept if it is large enough; otherwise the static
  // one takes its place.
  if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) || current.ss_size < alternateStackSize) {
    stack_t stack{};
    stack.ss_sp = state.alternateStack;
    stack.ss_size = alternateStackSize;
    if (sigaltstack(&stack, nullptr) != 0)
      throw CrashReporterError(std::string("Cannot set the alternate signal stack: ") + std::strerror(errno));
  }
  // A repeated call has refreshed the paths and the image table by now and stops here. Going on
  // would save handleSignal as its own previous action, and the signal raised at the end would
  // come back to it.
  if (installed.exchange(true)) return;

  struct sigaction action{};
  action.sa_sigaction = handleSignal;
  // SA_ONSTACK lets the handler run when the normal stack is used up; SA_SIGINFO supplies the
  // fault address and machine context.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  // With all six blocked during the handler, the signal it raises stays pending until it returns.
  for (int signal : handledSignals) sigaddset(&action.sa_mask, signal);
  for (int i = 0; i < signalCount; ++i) {
    if (sigaction(handledSignals[i], &action, &state.previous[i]) != 0) {
      int error = errno;
      // If the third installation fails, the first two are undone. The error number was saved
      // before, as these calls may change it, and clearing the flag allows another attempt.
      for (int j = 0; j < i; ++j) sigaction(handledSignals[j], &state.previous[j], nullptr);
      installed = false;
      throw CrashReporterError(std::string("Cannot install the crash signal handlers: ") + std::strerror(error));
    }
  }
}

}  // namespace crash_detail
