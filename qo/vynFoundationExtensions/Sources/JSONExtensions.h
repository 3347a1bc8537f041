#pragma once
// JSON conversions with typed errors: a JSON list of dictionaries, and a dictionary as sorted pretty text.
#include "Foundation/Any.h"
#include "Foundation/Data.h"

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

} // namespace qo
