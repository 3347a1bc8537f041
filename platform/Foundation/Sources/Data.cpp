/*
 * Builds byte buffers from memory and files, grows them, and checks them as text. Every non-empty
 * buffer ends in a zero byte that the constructors and append() maintain, and an empty one has no
 * store at all. File reads gather their bytes in a plain vector and hand it over at the end, so a
 * failed read throws an NSError and yields no partial data. Text conversions only validate: the
 * bytes pass through unchanged or the result is none.
 */
#include "Foundation/Data.h"

#include "Foundation/NSError.h"
#include "Foundation/RegularFile_p.h"
#include "Foundation/URL.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string localizedName(NSStringEncoding encoding) {
  switch (encoding) {
  case NSStringEncoding::ascii: return "Western (ASCII)";
  case NSStringEncoding::utf8: return "Unicode (UTF-8)";
  }
  return "Unknown";
}

Data::Error::Error(Kind kind, NSStringEncoding encoding, const std::string& message)
    : std::runtime_error(message), kind_(kind), encoding_(encoding) {}

Data::Error Data::Error::unableToEncodeToStringUsingEncoding(NSStringEncoding encoding) {
  return Error(Kind::unableToEncodeToStringUsingEncoding, encoding,
               "Unable to encode data to string using encoding " + localizedName(encoding));
}

Data::Data(Bytes bytes) {
  // No store is made for empty input, so bytes() answers the static terminator instead.
  if (bytes.empty())
    return;
  bytes.push_back(0);
  store_ = std::make_shared<Bytes>(std::move(bytes));
}

Data::Data(const void* bytes, std::size_t count) {
  append(bytes, count);
}

Data::Data(std::string_view bytes) : Data(bytes.data(), bytes.size()) {}

namespace {

NSError readError(int errorNumber, const std::string& path) {
  long code = NSFileReadUnknownError;
  // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist either.
  // Errors without a case here, such as EISDIR, keep the unknown-error code.
  if (errorNumber == ENOENT || errorNumber == ENOTDIR)
    code = NSFileReadNoSuchFileError;
  else if (errorNumber == EACCES || errorNumber == EPERM)
    code = NSFileReadNoPermissionError;
  return NSError(NSCocoaErrorDomain, code,
                 {{NSFilePathErrorKey, path}, {NSUnderlyingErrorKey, std::string(NSPOSIXErrorDomain) + " " + std::to_string(errorNumber)}});
}

// A file error whose sentence gives the reason: "The file “zero” couldn’t be opened because it is not a regular file."
NSError readRefusal(long code, const std::string& path, const std::string& reason) {
  std::string name = std::filesystem::path(path).filename().string();
  return NSError(NSCocoaErrorDomain, code,
                 {{NSFilePathErrorKey, path},
                  {NSLocalizedDescriptionKey, "The file \u201C" + name + "\u201D couldn\u2019t be opened because " + reason + "."}});
}

} // namespace

Data Data::contentsOfRegularFile(const URL& url, std::size_t maximumCount) {
  using foundation_detail::RegularFileRead;
  std::string path = url.path();
  int fd = ::open(path.c_str(), O_RDONLY | foundation_detail::regularFileOpenFlags);
  if (fd < 0)
    throw readError(errno, path);
  // Closes the descriptor on every way out. In the throws below, errno is read before the
  // unwinding runs this close, so close cannot overwrite it.
  std::unique_ptr<int, void (*)(int*)> closer(&fd, [](int* open) { ::close(*open); });
  Bytes bytes;
  switch (RegularFileRead outcome = foundation_detail::readRegularFile(fd, maximumCount, bytes)) {
  case RegularFileRead::read: return Data(std::move(bytes));
  case RegularFileRead::failed: throw readError(errno, path);
  case RegularFileRead::folder: throw readError(EISDIR, path);
  case RegularFileRead::notRegular:
    throw readRefusal(NSFileReadUnknownError, path, foundation_detail::refusalReason(outcome, maximumCount));
  case RegularFileRead::tooLarge:
    throw readRefusal(NSFileReadTooLargeError, path, foundation_detail::refusalReason(outcome, maximumCount));
  }
  throw readError(EIO, path);
}

Data Data::contentsOfURL(const URL& url) {
  std::string path = url.path();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file)
    throw readError(errno, path);
  // A regular file is read at its size in one go, with room for the terminator; what it holds beyond that
  // size (it grew, or it is not a regular file) is read in chunks after it.
  struct stat status;
  // Stays 0 for anything but a regular file with a known size; the chunk loop then reads
  // everything. Some regular files, such as those in /proc, report size 0 and take that way too.
  std::size_t size = 0;
  if (::fstat(::fileno(file.get()), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
    size = std::size_t(status.st_size);
  Bytes bytes;
  // The extra byte lets the Data constructor add its zero without moving the bytes to a new block.
  bytes.reserve(size + 1);
  bytes.resize(size);
  // The second resize cuts the buffer to what was really read, in case the file shrank after
  // fstat.
  bytes.resize(size == 0 ? 0 : std::fread(bytes.data(), 1, size, file.get()));
  char buffer[1 << 16];
  // A full read of exactly size bytes does not yet set the end-of-file flag, so one more read,
  // usually of 0 bytes, is needed to see the end.
  while (!std::ferror(file.get()) && !std::feof(file.get())) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  // A folder can be opened with fopen on Linux, but reading it fails, so that error surfaces here.
  if (std::ferror(file.get()))
    throw readError(errno ? errno : EIO, path);
  return Data(std::move(bytes));
}

void Data::append(const Data& other) {
  append(other.bytes(), other.count());
}

void Data::append(const void* bytes, std::size_t count) {
  if (count == 0)
    return;
  auto first = static_cast<const std::uint8_t*>(bytes);
  if (!store_) {
    store_ = std::make_shared<Bytes>();
    store_->reserve(count + 1);
    store_->insert(store_->end(), first, first + count);
    store_->push_back(0);
    return;
  }
  // Appending to the store in place when no other copy shares it; the bytes may be this store's own.
  if (store_.use_count() > 1) {
    // The other copies keep the old store untouched. It also stays alive until the assignment to
    // store_, so the appended bytes may lie inside it.
    Bytes copy;
    copy.reserve(store_->size() + count);
    copy.insert(copy.end(), store_->begin(), store_->end() - 1);
    copy.insert(copy.end(), first, first + count);
    copy.push_back(0);
    store_ = std::make_shared<Bytes>(std::move(copy));
    return;
  }
  Bytes& own = *store_;
  // The new bytes start on the old terminator. With "ab" the store holds 3 bytes and at is 2;
  // appending "cd" resizes it to 5, fills positions 2 and 3, and puts the zero at 4.
  const std::size_t at = own.size() - 1;
  const bool inside = first >= own.data() && first < own.data() + own.size();
  // The resize may move the store and leave first dangling, so a source inside it is remembered as
  // an offset and turned back into a pointer afterwards.
  const std::size_t offset = inside ? std::size_t(first - own.data()) : 0;
  own.resize(own.size() + count);
  const std::uint8_t* source = inside ? own.data() + offset : first;
  std::copy(source, source + count, own.begin() + std::ptrdiff_t(at));
  own.back() = 0;
}

// Decodes one sequence at a time: the lead byte sets the number of continuation bytes and the
// lowest value that length may encode. E2 82 AC starts with 2, becomes 0x82, then 0x20AC, which is
// at least 0x800 and so valid. Empty text is valid.
bool isValidUTF8(std::string_view text) {
  auto s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra;
    std::uint32_t lowest;
    std::uint32_t value;
    // C0 and C1 could only start overlong forms of values below 0x80, and leads from F5 up would
    // exceed U+10FFFF, so both fall through to the rejection.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, lowest = 0x80, value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, lowest = 0x800, value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, lowest = 0x10000, value = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end is refused before its bytes are read: with 2 bytes left and
    // extra 2, one is missing.
    if (n - i <= extra)
      return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      unsigned char d = s[i + k];
      if ((d & 0xC0) != 0x80)
        return false;
      value = (value << 6) | (d & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800, and is refused as overlong; ED A0 80 decodes to 0xD800,
    // a surrogate.
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

std::optional<std::string> makeString(const Data& data, NSStringEncoding encoding) {
  std::string_view bytes = data.view();
  switch (encoding) {
  case NSStringEncoding::ascii:
    for (unsigned char c : bytes)
      if (c >= 0x80)
        return std::nullopt;
    return std::string(bytes);
  case NSStringEncoding::utf8:
    if (!isValidUTF8(bytes))
      return std::nullopt;
    return std::string(bytes);
  }
  return std::nullopt;
}

std::optional<Data> makeData(std::string_view text, NSStringEncoding encoding) {
  // Both encodings store their characters as the same bytes as UTF-8, so checking the text is
  // enough and no conversion follows. Empty text gives empty data, not none.
  if (!makeString(Data(text), encoding))
    return std::nullopt;
  return Data(text);
}
