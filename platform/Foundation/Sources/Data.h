#pragma once
// A buffer of bytes, with strict conversions to and from text. Copies share one immutable store of the
// bytes until one of them is appended to; the store always ends with a zero byte that count() leaves out,
// so that a C library can read the bytes in place as a terminated text.
#include "Foundation/NSStringEncoding.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class URL;

class Data {
public:
  using Bytes = std::vector<std::uint8_t>;

  // Bytes that could not be read as text in an encoding.
  class Error : public std::runtime_error {
  public:
    enum class Kind { unableToEncodeToStringUsingEncoding };

    static Error unableToEncodeToStringUsingEncoding(NSStringEncoding encoding);

    Kind kind() const { return kind_; }
    NSStringEncoding encoding() const { return encoding_; }

  private:
    Error(Kind kind, NSStringEncoding encoding, const std::string& message);
    Kind kind_;
    NSStringEncoding encoding_;
  };

  Data() = default;
  Data(Bytes bytes);
  Data(std::initializer_list<std::uint8_t> bytes) : Data(Bytes(bytes)) {}
  Data(const void* bytes, std::size_t count);
  // The bytes of a text, unchanged.
  explicit Data(std::string_view bytes);

  // The whole file of a file URL; throws NSError (Cocoa domain, with the path) when it cannot be read.
  static Data contentsOfURL(const URL& url);
  // The same for a file that must be a regular one of at most maximumCount bytes. Anything else, a
  // folder, a device or a pipe (opened without waiting for a writer), or a file that is or grows
  // larger, throws NSError with a sentence that says so.
  static Data contentsOfRegularFile(const URL& url, std::size_t maximumCount);

  std::size_t count() const { return store_ ? store_->size() - 1 : 0; }
  bool isEmpty() const { return count() == 0; }
  // Never null; bytes()[count()] is zero.
  const std::uint8_t* bytes() const { return store_ ? store_->data() : &terminator; }
  std::uint8_t operator[](std::size_t index) const { return bytes()[index]; }
  Bytes::const_iterator begin() const { return store_ ? store_->cbegin() : Bytes::const_iterator(); }
  Bytes::const_iterator end() const { return store_ ? store_->cend() - 1 : Bytes::const_iterator(); }
  std::string_view view() const { return {reinterpret_cast<const char*>(bytes()), count()}; }

  // Raw DEFLATE (no header or checksum).
  enum class CompressionAlgorithm { zlib };
  class CompressionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
  };
  // Throw CompressionError when the stream cannot be made or is not valid raw DEFLATE.
  Data compressed(CompressionAlgorithm algorithm) const;
  Data decompressed(CompressionAlgorithm algorithm) const;

  void append(const Data& other);
  void append(const void* bytes, std::size_t count);

  friend bool operator==(const Data& a, const Data& b) { return a.view() == b.view(); }

private:
  static constexpr std::uint8_t terminator = 0;
  // The bytes and their terminating zero; none when empty.
  std::shared_ptr<Bytes> store_;
};

// The text (UTF-8) of the bytes in an encoding, or none when they are not valid in it. Nothing is
// substituted; a byte-order mark is kept as U+FEFF.
std::optional<std::string> makeString(const Data& data, NSStringEncoding encoding);

// The bytes of a UTF-8 text in an encoding, or none when the text has characters the encoding
// cannot hold.
std::optional<Data> makeData(std::string_view text, NSStringEncoding encoding);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool isValidUTF8(std::string_view bytes);
