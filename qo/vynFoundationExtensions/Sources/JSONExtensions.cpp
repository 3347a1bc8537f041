/*
 * Turns JSON bytes into a list of dictionaries and a dictionary into text, with a typed error for
 * a wrong top-level shape.
 */
#include "vynFoundationExtensions/JSONExtensions.h"

#include "Foundation/JSONSerialization.h"

namespace qo {

// The base class is initialised first, so the message is built while both strings still hold their
// text; only then are they moved into the fields.
JSONSerializationError::JSONSerializationError(std::string expected, std::string observed)
    : std::runtime_error("unexpectedType(expected: " + expected + ", observed: " + observed + ")"),
      expected_(std::move(expected)), observed_(std::move(observed)) {}

JSONSerializationError JSONSerializationError::unexpectedType(std::string expected, std::string observed) {
  return JSONSerializationError(std::move(expected), std::move(observed));
}

std::vector<AnyDictionary> arrayOfDictionaries(const Data& data) {
  Any json = JSONSerialization::JSONObjectWithData(data);
  std::optional<std::vector<AnyDictionary>> list = json.as<std::vector<AnyDictionary>>();
  if (!list)
    throw JSONSerializationError::unexpectedType(anyTypeName<std::vector<AnyDictionary>>(), json.typeName());
  return std::move(*list);
}

std::string jsonString(const AnyDictionary& dictionary) {
  // Sorted keys keep the text independent of the dictionary's own order.
  Data bytes = JSONSerialization::dataWithJSONObject(Any::dictionary(dictionary),
                                                     JSONSerialization::prettyPrinted | JSONSerialization::sortedKeys);
  return makeString(bytes, NSStringEncoding::utf8).value_or("null");
}

} // namespace qo
