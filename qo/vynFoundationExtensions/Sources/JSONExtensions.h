#pragma once
// JSON conversions with typed errors: a JSON list of dictionaries, a dictionary as sorted pretty text,
// a typed value as JSON text, and typed values read from bytes or from a dictionary.
#include "vynFoundationExtensions/DataExtensions.h"

#include "Foundation/Any.h"
#include "Foundation/Data.h"
#include "Foundation/Dictionary.h"
#include "Foundation/JSONDecoder.h"
#include "Foundation/JSONEncoder.h"
#include "Foundation/JSONSerialization.h"

#include <exception>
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

// A reader with the platform's defaults and the date strategy.
inline JSONDecoder makeJSONDecoder(JSONDecoder::DateDecodingStrategy strategy)
{
  JSONDecoder decoder;
  decoder.dateDecodingStrategy = strategy;
  return decoder;
}

// The reader's own typed read; its DecodingError passes on.
template <class T>
T decode(const JSONDecoder& decoder, const Data& data)
{
  return decoder.template decode<T>(data);
}

// The dictionary as JSON bytes (no writing options), read as above. The writer's NSError (for a value that
// JSON cannot hold) passes on unchanged, and so do the read's errors.
template <class T>
T decode(const JSONDecoder& decoder, const AnyDictionary& dictionary)
{
  return decode<T>(decoder, JSONSerialization::dataWithJSONObject(Any::dictionary(dictionary)));
}

template <class T>
T decode(const JSONDecoder& decoder, const Dictionary<std::string, Any>& dictionary)
{
  AnyDictionary keyed;
  for (const auto& [key, value] : dictionary) keyed.updateValue(value, Any(key));
  return decode<T>(decoder, keyed);
}

// A failed read together with the type it was to make: `type` is that type's name, `payload` the error the
// read threw. The library throws none itself; callers wrap a read's failure in it.
template <class T>
class JSONDecoderError : public std::runtime_error {
public:
  explicit JSONDecoderError(std::exception_ptr payload)
      : std::runtime_error("Error(type: " + anyTypeName<T>() + ", payload: " + payloadText(payload) + ")"),
        type(anyTypeName<T>()), payload(std::move(payload)) {}

  std::string type;
  std::exception_ptr payload;

private:
  static std::string payloadText(const std::exception_ptr& payload)
  {
    try {
      if (payload) std::rethrow_exception(payload);
    } catch (const std::exception& error) {
      return error.what();
    } catch (...) {
    }
    return "Unknown error";
  }
};

} // namespace qo
