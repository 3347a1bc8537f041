#pragma once
// JSON conversions with typed errors: a JSON list of dictionaries, a dictionary as sorted pretty text,
// and a typed value as JSON text.
#include "vynFoundationExtensions/DataExtensions.h"

#include "Foundation/Any.h"
#include "Foundation/Data.h"
#include "Foundation/JSONEncoder.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace qo {

// A JSON value of another type than the one required.
class JSONSerializationError : public std::runtime_error {
public:
  enum class Kind { unexpectedType };

  static JSONSerializationError unexpectedType(std::string expected, std::string observed);

  Kind kind() const { return kind_; }
  const std::string& expected() const { return expected_; }
  const std::string& observed() const { return observed_; }

private:
  JSONSerializationError(std::string expected, std::string observed);
  Kind kind_ = Kind::unexpectedType;
  std::string expected_;
  std::string observed_;
};

// The JSON value of the bytes as a list of dictionaries; the reader's NSError passes on, and any other
// shape throws unexpectedType with the observed type.
std::vector<AnyDictionary> arrayOfDictionaries(const Data& data);

// Pretty-printed with sorted keys; "null" should the bytes not be UTF-8. The writer's NSError passes on.
std::string jsonString(const AnyDictionary& dictionary);

// The JSON writer gave bytes that are not UTF-8 text.
class JSONEncoderError : public std::runtime_error {
public:
  enum class Kind { unableToEncode };

  static JSONEncoderError unableToEncode() { return JSONEncoderError(); }

  Kind kind() const { return Kind::unableToEncode; }
  friend bool operator==(const JSONEncoderError&, const JSONEncoderError&) { return true; }

private:
  JSONEncoderError() : std::runtime_error("Unable to encode") {}
};

// The encoder's bytes as UTF-8 text, never with characters substituted. The encoder's own errors pass
// on; bytes that are not UTF-8 throw JSONEncoderError::unableToEncode.
template <class Encoder, class T>
std::string encodeToString(const Encoder& encoder, const T& value)
{
  auto text = string(encoder.encode(value), NSStringEncoding::utf8);
  if (!text) throw JSONEncoderError::unableToEncode();
  return *text;
}

} // namespace qo
