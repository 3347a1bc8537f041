/*
 * Turns JSON text into Any values and Any values into JSON text. Reading tests the encoding, then
 * the nesting depth, and only then parses; toAny converts the parsed tree by recursion. Writing
 * hands the value to a Writer, which recurses through it and appends to a single string. Parser
 * exceptions are turned into the same NSError as the other read failures.
 */
#include "Foundation/JSONSerialization.h"

#include "Foundation/JSONNesting.h"
#include "Foundation/NSError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

using Json = nlohmann::ordered_json;

// The localized description is the same for each read failure; the particular reason goes under
// NSDebugDescription. writeError, in contrast, puts its reason in the localized description.
NSError readError(const std::string& reason) {
  return NSError(NSCocoaErrorDomain, 3840, {{NSLocalizedDescriptionKey, "The data couldn\u2019t be read because it isn\u2019t in the correct format."},
                                            {"NSDebugDescription", reason}});
}

NSError writeError(const std::string& reason) {
  return NSError(NSCocoaErrorDomain, 3851, {{NSLocalizedDescriptionKey, reason}});
}

// Recurses once per level of nesting, so it relies on the depth check made before parsing.
Any toAny(const Json& json) {
  switch (json.type()) {
  case Json::value_t::null: return Any();
  case Json::value_t::boolean: return Any::boolean(json.get<bool>());
  case Json::value_t::number_integer: return Any::integer(json.get<std::int64_t>());
  case Json::value_t::number_unsigned: {
    auto value = json.get<std::uint64_t>();
    // 9223372036854775807 still fits a signed 64-bit integer. 9223372036854775808 does not and
    // becomes a double, which may round: 18446744073709551615 turns into 18446744073709551616.
    if (value <= std::uint64_t(INT64_MAX))
      return Any::integer(std::int64_t(value));
    return Any::real(double(value));
  }
  case Json::value_t::number_float: return Any::real(json.get<double>());
  case Json::value_t::string: return Any::string(json.get<std::string>());
  case Json::value_t::array: {
    AnyArray array;
    array.reserve(json.size());
    for (const Json& element : json)
      array.push_back(toAny(element));
    return Any::array(std::move(array));
  }
  case Json::value_t::object: {
    AnyDictionary dictionary;
    // ordered_json yields the members in the order of the text, so they enter the dictionary in
    // that order.
    for (const auto& [key, value] : json.items())
      dictionary.updateValue(toAny(value), Any::string(key));
    return Any::dictionary(std::move(dictionary));
  }
  default: throw readError("Unsupported JSON value");
  }
}

// The container methods write their brackets and call write again for each element, one level
// deeper. After a throw, `out` holds a partial text that must not be used.
class Writer {
public:
  Writer(unsigned options) : options_(options) {}
  std::string out;

  // `depth` is the number of containers around the value and matters only for indentation. The
  // accessors are dereferenced without a test, on the strength of the matching kind.
  void write(const Any& value, int depth) {
    switch (value.kind()) {
    case Any::Kind::null: out += "null"; return;
    case Any::Kind::boolean: out += *value.boolValue() ? "true" : "false"; return;
    case Any::Kind::integer: out += std::to_string(*value.intValue()); return;
    case Any::Kind::real: writeReal(*value.doubleValue()); return;
    case Any::Kind::string: writeString(*value.stringValue()); return;
    case Any::Kind::array: writeArray(*value.arrayValue(), depth); return;
    case Any::Kind::dictionary: writeDictionary(*value.dictionaryValue(), depth); return;
    default: throw writeError("Invalid type in JSON write (" + value.typeName() + ")");
    }
  }

private:
  bool pretty() const { return options_ & JSONSerialization::prettyPrinted; }

  // Does nothing in compact output, so the container methods can call it without asking.
  void newline(int depth) {
    if (!pretty())
      return;
    out += '\n';
    out.append(std::size_t(depth) * 2, ' ');
  }

  void writeReal(double value) {
    // std::to_chars would write "inf" or "nan" here, which are not JSON.
    if (!std::isfinite(value))
      throw writeError("Invalid number value (infinite or not a number) in JSON write");
    char buffer[64];
    // Without a precision this gives the shortest text that reads back as the same double, at most
    // 24 characters, so the buffer suffices. A real 1.0 is written as 1 and reads back as an
    // integer.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    out.append(buffer, end);
  }

  void writeString(const std::string& text) {
    out += '"';
    // Taken as unsigned, the bytes of multi-byte UTF-8 characters are 0x80 or more and pass
    // through unchanged. As signed chars they would be negative and fall into the control
    // character branch.
    for (unsigned char c : text) {
      switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '/': out += (options_ & JSONSerialization::withoutEscapingSlashes) ? "/" : "\\/"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += char(c);
        }
      }
    }
    out += '"';
  }

  // The platform writes an empty container as its two brackets around an empty line.
  bool writeEmpty(bool empty, const char* brackets, int depth) {
    if (!empty)
      return false;
    out += brackets[0];
    // The first line break opens the empty line and newline() ends it: at depth 1 an empty array
    // is "[", two line breaks, two spaces, "]".
    if (pretty()) {
      out += '\n';
      newline(depth);
    }
    out += brackets[1];
    return true;
  }

  void writeArray(const AnyArray& array, int depth) {
    if (writeEmpty(array.empty(), "[]", depth))
      return;
    out += '[';
    for (std::size_t i = 0; i < array.size(); ++i) {
      if (i)
        out += ',';
      newline(depth + 1);
      write(array[i], depth + 1);
    }
    newline(depth);
    out += ']';
  }

  void writeDictionary(const AnyDictionary& dictionary, int depth) {
    // Pointers to the keys and values, so that sorting moves no strings or values.
    std::vector<std::pair<const std::string*, const Any*>> entries;
    for (const auto& [key, value] : dictionary) {
      const std::string* text = key.stringValue();
      if (!text)
        throw writeError("Invalid (non-string) key in JSON dictionary");
      entries.emplace_back(text, &value);
    }
    // std::string compares byte by byte, so "Z" sorts before "a" and "10" before "9".
    if (options_ & JSONSerialization::sortedKeys)
      std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    if (writeEmpty(entries.empty(), "{}", depth))
      return;
    out += '{';
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i)
        out += ',';
      newline(depth + 1);
      writeString(*entries[i].first);
      out += pretty() ? " : " : ":";
      write(*entries[i].second, depth + 1);
    }
    newline(depth);
    out += '}';
  }

  unsigned options_;
};

} // namespace

Any JSONSerialization::JSONObjectWithData(const Data& data, unsigned options) {
  // The decoded string is dropped; what counts is whether decoding succeeds.
  if (!makeString(data, NSStringEncoding::utf8))
    throw readError("The text is not valid UTF-8");
  // Must come before the parse, since toAny would otherwise recurse as deep as the text asks.
  if (!isJSONNestingWithin(data.view()))
    throw readError("Arrays and dictionaries nest deeper than " + std::to_string(maximumJSONNesting) + " levels");
  Json json;
  try {
    json = Json::parse(data.view());
  } catch (const Json::exception& error) {
    throw readError(error.what());
  }
  if (!(options & fragmentsAllowed) && !json.is_array() && !json.is_object())
    throw readError("JSON text did not start with array or object and option to allow fragments not set.");
  return toAny(json);
}

Data JSONSerialization::dataWithJSONObject(const Any& object, unsigned options) {
  if (!(options & fragmentsAllowedWriting) && object.kind() != Any::Kind::array &&
      object.kind() != Any::Kind::dictionary)
    throw writeError("Invalid top-level type in JSON write");
  Writer writer(options);
  writer.write(object, 0);
  return Data(std::string_view(writer.out));
}
