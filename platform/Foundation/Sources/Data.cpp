#include "Foundation/Data.h"

#include "Foundation/NSError.h"
#include "Foundation/URL.h"

#include <cerrno>
#include <cstdio>
#include <memory>

std::string localizedName(NSString::Encoding encoding) {
  switch (encoding) {
  case NSString::Encoding::ascii: return "Western (ASCII)";
  case NSString::Encoding::isoLatin1: return "Western (ISO Latin 1)";
  case NSString::Encoding::utf8: return "Unicode (UTF-8)";
  case NSString::Encoding::utf16BigEndian: return "Unicode (UTF-16BE)";
  case NSString::Encoding::utf16LittleEndian: return "Unicode (UTF-16LE)";
  }
  return "Unknown";
}

Data::Error::Error(Kind kind, NSString::Encoding encoding, const std::string& message)
    : std::runtime_error(message), kind_(kind), encoding_(encoding) {}

Data::Error Data::Error::unableToEncodeToStringUsingEncoding(NSString::Encoding encoding) {
  return Error(Kind::unableToEncodeToStringUsingEncoding, encoding,
               "Unable to encode data to string using encoding " + localizedName(encoding));
}

Data::Data(const void* bytes, std::size_t count) {
  append(bytes, count);
}

Data::Data(std::string_view bytes) : Data(bytes.data(), bytes.size()) {}

namespace {

NSError readError(int errorNumber, const std::string& path) {
  long code = NSFileReadUnknownError;
  if (errorNumber == ENOENT || errorNumber == ENOTDIR)
    code = NSFileReadNoSuchFileError;
  else if (errorNumber == EACCES || errorNumber == EPERM)
    code = NSFileReadNoPermissionError;
  return NSError(NSCocoaErrorDomain, code, {{NSFilePathErrorKey, path}});
}

} // namespace

Data Data::contentsOfURL(const URL& url) {
  std::string path = url.path();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file)
    throw readError(errno, path);
  Data data;
  char buffer[1 << 16];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get()))
    data.append(buffer, n);
  if (std::ferror(file.get()))
    throw readError(errno ? errno : EIO, path);
  return data;
}

void Data::append(const Data& other) {
  bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
}

void Data::append(const void* bytes, std::size_t count) {
  auto first = static_cast<const std::uint8_t*>(bytes);
  bytes_.insert(bytes_.end(), first, first + count);
}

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
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, lowest = 0x80, value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, lowest = 0x800, value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, lowest = 0x10000, value = c & 0x07;
    } else {
      return false;
    }
    if (n - i <= extra)
      return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      unsigned char d = s[i + k];
      if ((d & 0xC0) != 0x80)
        return false;
      value = (value << 6) | (d & 0x3F);
    }
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

namespace {

void appendUTF8(std::string& out, char32_t scalar) {
  if (scalar < 0x80) {
    out += char(scalar);
  } else if (scalar < 0x800) {
    out += char(0xC0 | (scalar >> 6));
    out += char(0x80 | (scalar & 0x3F));
  } else if (scalar < 0x10000) {
    out += char(0xE0 | (scalar >> 12));
    out += char(0x80 | ((scalar >> 6) & 0x3F));
    out += char(0x80 | (scalar & 0x3F));
  } else {
    out += char(0xF0 | (scalar >> 18));
    out += char(0x80 | ((scalar >> 12) & 0x3F));
    out += char(0x80 | ((scalar >> 6) & 0x3F));
    out += char(0x80 | (scalar & 0x3F));
  }
}

// Well-formed UTF-16 only: an unpaired surrogate gives none.
std::optional<std::string> decodeUTF16(const Data& data, bool bigEndian) {
  if (data.count() % 2 != 0)
    return std::nullopt;
  auto unit = [&](std::size_t i) {
    return char16_t(bigEndian ? (data[i] << 8) | data[i + 1] : (data[i + 1] << 8) | data[i]);
  };
  std::string out;
  out.reserve(data.count());
  for (std::size_t i = 0; i < data.count(); i += 2) {
    char16_t u = unit(i);
    if (u >= 0xDC00 && u <= 0xDFFF)
      return std::nullopt;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 2 >= data.count())
        return std::nullopt;
      char16_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF)
        return std::nullopt;
      appendUTF8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
      i += 2;
      continue;
    }
    appendUTF8(out, u);
  }
  return out;
}

} // namespace

std::optional<std::string> makeString(const Data& data, NSString::Encoding encoding) {
  std::string_view bytes = data.view();
  switch (encoding) {
  case NSString::Encoding::ascii:
    for (unsigned char c : bytes)
      if (c >= 0x80)
        return std::nullopt;
    return std::string(bytes);
  case NSString::Encoding::utf8:
    if (!isValidUTF8(bytes))
      return std::nullopt;
    return std::string(bytes);
  case NSString::Encoding::isoLatin1: {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes)
      appendUTF8(out, c);
    return out;
  }
  case NSString::Encoding::utf16BigEndian: return decodeUTF16(data, true);
  case NSString::Encoding::utf16LittleEndian: return decodeUTF16(data, false);
  }
  return std::nullopt;
}

std::optional<Data> makeData(std::string_view text, NSString::Encoding encoding) {
  if (!isValidUTF8(text))
    return std::nullopt;
  if (encoding == NSString::Encoding::utf8)
    return Data(text);
  std::optional<std::string> bytes = NSString(text).dataUsingEncoding(encoding);
  if (!bytes)
    return std::nullopt;
  return Data(*bytes);
}
