/*
 * Exercises the JSON helpers from both sides: values written as text, and text or dictionaries
 * read back as typed values. Release is the sample type, and its to_json and from_json hooks let
 * the encoder and decoder handle it. Failures matter as much as results, since each stage reports
 * its own error type: NSError for the untyped serializer, EncodingError and JSONEncoderError for
 * writing, DecodingError for typed reads. The typed read cases run through outcomeOf, which turns
 * a value or an error into one comparable record, so the same expectation serves for bytes and for
 * dictionaries.
 */
#include "vynFoundationExtensions/JSONExtensions.h"

#include "Foundation/JSONSerialization.h"
#include "Foundation/NSError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

namespace qo {
namespace {

TEST(JSONExtensionsTest, ArrayOfDictionaries) {
  EXPECT_TRUE(arrayOfDictionaries(Data("[]")).empty());
  // The empty second dictionary must count as an item, not be dropped.
  auto items = arrayOfDictionaries(Data("[{\"id\": \"b\", \"n\": 1}, {}]"));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(*items[0].find(Any("id"))->stringValue(), "b");
  EXPECT_EQ(items[0].find(Any("n"))->intValue(), 1);

  // Both texts are valid JSON of the wrong shape. One element that is not a dictionary spoils the
  // whole list, so "[1]" is reported as Array<Any> and not as an Int.
  const std::pair<const char*, const char*> wrongShapes[] = {
      {"{}", "Dictionary<AnyHashable, Any>"}, {"[1]", "Array<Any>"}};
  for (const auto& [text, observed] : wrongShapes) {
    try {
      arrayOfDictionaries(Data(text));
      FAIL() << text;
    } catch (const JSONSerializationError& error) {
      EXPECT_EQ(error.kind(), JSONSerializationError::Kind::unexpectedType);
      EXPECT_EQ(error.observed(), observed);
      EXPECT_EQ(error.expected(), "Array<Dictionary<AnyHashable, Any>>");
    }
  }
  // Text that does not parse fails earlier, in the serializer, so it gives an NSError and not the
  // shape error above.
  EXPECT_THROW(arrayOfDictionaries(Data("[{")), NSError);
}

TEST(JSONExtensionsTest, JSONStringIsPrettyWithSortedKeys) {
  AnyDictionary dictionary;
  // Keys go in as b, a, c, so the sorted output below cannot come from insertion order.
  dictionary.updateValue(Any(AnyArray{Any(1), Any(2.5), Any(true), Any()}), Any("b"));
  dictionary.updateValue(Any("x/y\n"), Any("a"));
  dictionary.updateValue(Any(AnyDictionary{}), Any("c"));
  // The pretty form has a space on both sides of the colon, escapes the slash, and leaves a blank
  // line inside an empty container.
  EXPECT_EQ(jsonString(dictionary),
            "{\n  \"a\" : \"x\\/y\\n\",\n  \"b\" : [\n    1,\n    2.5,\n    true,\n    null\n  ],\n  \"c\" : {\n\n  }\n}");
  EXPECT_EQ(jsonString(AnyDictionary{}), "{\n\n}");
}

struct Release {
  std::string name;
  double version;
};

// The ordered JSON type keeps keys as they are listed here, so name comes before version in the
// compact text expected below.
void to_json(nlohmann::ordered_json& json, const Release& release) {
  json = {{"name", release.name}, {"version", release.version}};
}

// Hands back whatever bytes it was made with, as a writer gone wrong would.
struct BytesEncoder {
  // Returned as they are, whatever value is passed to encode, which lets a test hand
  // encodeToString output that a real encoder would not give.
  Data bytes;
  template <class T> Data encode(const T&) const { return bytes; }
};

TEST(JSONExtensionsTest, EncodeToStringGivesTheWritersTextOrATypedError) {
  EXPECT_EQ(encodeToString(JSONEncoder(), Release{"a/b \xC3\xA9", 5.5}), "{\"name\":\"a\\/b \xC3\xA9\",\"version\":5.5}");
  EXPECT_EQ(encodeToString(JSONEncoder(), std::vector<int>{1, 2}), "[1,2]");

  // The writer's own errors pass on unchanged.
  EXPECT_THROW(encodeToString(JSONEncoder(), Release{"\xFF", 1}), EncodingError);
  // JSON has no way to write NaN, so the number itself makes the encoder fail.
  EXPECT_THROW(encodeToString(JSONEncoder(), Release{"x", std::nan("")}), EncodingError);

  try {
    // C3 opens a two-byte UTF-8 sequence, but the closing quote follows where a continuation byte
    // must stand, so the bytes cannot become text.
    encodeToString(BytesEncoder{Data(std::string_view("\"\xC3\""))}, 0);
    FAIL() << "bytes that are not UTF-8 were read as text";
  } catch (const JSONEncoderError& error) {
    EXPECT_EQ(error, JSONEncoderError::unableToEncode());
  }
}

// Reading with at() makes a missing key an error instead of a default value; keys not named here
// are ignored.
void from_json(const nlohmann::json& json, Release& release) {
  json.at("name").get_to(release.name);
  json.at("version").get_to(release.version);
}

// What a read gave: the value's name and version, or the error's kind and text.
struct Outcome {
  std::string value;
  // Empty when the read succeeded, so a success never equals an error record.
  std::optional<DecodingError::Kind> kind;
  std::string message;

  friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  // Lets a failed comparison print readable text; -1 stands for no error kind.
  return out << outcome.value << " / " << (outcome.kind ? int(*outcome.kind) : -1) << " " << outcome.message;
}

// Takes the read as a callable so that it runs inside the try block. Only DecodingError becomes a
// record; another exception leaves the function and fails the test.
template <class Read>
Outcome outcomeOf(Read read) {
  try {
    Release release = read();
    // The version is cut to a whole number for the text: name "a" with version 2.0 becomes "a 2".
    return {release.name + " " + std::to_string(int(release.version)), std::nullopt, ""};
  } catch (const DecodingError& error) {
    return {"", error.kind(), error.what()};
  }
}

TEST(JSONExtensionsTest, TypedReadsFromBytesAndFromDictionaries) {
  using Kind = DecodingError::Kind;
  const JSONDecoder decoder;
  const std::string notJSON = "The given data was not valid JSON.";
  struct Case {
    const char* name;
    const char* json;
    Outcome outcome;
  };
  // Each row is read up to three times: from bytes, from an AnyDictionary, and from a dictionary
  // with string keys. All of them must give the same outcome, including the error text.
  for (const Case& c : {
           Case{"valid", R"({"name": "a", "version": 2})", {"a 2", std::nullopt, ""}},
           Case{"extra keys are ignored", R"({"v": 1, "version": 3, "name": "b"})", {"b 3", std::nullopt, ""}},
           Case{"a key of the wrong type", R"({"name": 5, "version": 2})",
                {"", Kind::typeMismatch, "Expected to decode String but found a number instead."}},
           Case{"null for a value", R"({"name": null, "version": 2})",
                {"", Kind::valueNotFound, "Expected String value but found null instead."}},
           Case{"a missing key", R"({"name": "a"})",
                {"", Kind::keyNotFound, "No value associated with key \"version\"."}},
           Case{"a list for the value", R"([{"name": "a", "version": 2}])",
                {"", Kind::typeMismatch, "Expected to decode Dictionary but found an array instead."}},
           Case{"malformed", R"({"name": )", {"", Kind::dataCorrupted, notJSON}},
           Case{"empty", "", {"", Kind::dataCorrupted, notJSON}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcomeOf([&] { return decode<Release>(decoder, Data(c.json)); }), c.outcome);
    // A dictionary goes through the writer, then the same read.
    Any object;
    // The malformed and empty rows cannot be parsed into an object, so they stop here, after the
    // read from bytes.
    try {
      object = JSONSerialization::JSONObjectWithData(Data(c.json));
    } catch (const NSError&) {
      continue;
    }
    // The row whose top level is a list has no dictionary value and skips the dictionary reads.
    if (const AnyDictionary* dictionary = object.dictionaryValue()) {
      EXPECT_EQ(outcomeOf([&] { return decode<Release>(decoder, *dictionary); }), c.outcome);
      Dictionary<std::string, Any> byText;
      // Keys parsed from JSON are strings, so stringValue can be dereferenced here.
      for (const auto& [key, value] : *dictionary) byText.updateValue(value, *key.stringValue());
      EXPECT_EQ(outcomeOf([&] { return decode<Release>(decoder, byText); }), c.outcome);
    }
  }
}

TEST(JSONExtensionsTest, ADictionaryThatJSONCannotHoldThrowsTheWritersError) {
  AnyDictionary dictionary;
  // A Date has no JSON form, so writing the dictionary fails before any typed read begins; that is
  // why NSError is expected and not DecodingError.
  dictionary.updateValue(Any(Date(0)), Any("name"));
  EXPECT_THROW(decode<Release>(JSONDecoder(), dictionary), NSError);
}

TEST(JSONExtensionsTest, TheReaderMadeWithADateStrategyReadsDatesByIt) {
  using Strategy = JSONDecoder::DateDecodingStrategy;
  struct Case {
    Strategy strategy;
    const char* json;
    double sinceReferenceDate;
  };
  // Expected values count from the start of 2001, which is 978307200 seconds after the start of
  // 1970. So 978307212 seconds gives 12, and 978307212500 milliseconds gives 978307212.5 seconds
  // and then 12.5.
  for (const Case& c : {
           Case{Strategy::deferredToDate, "[12.5]", 12.5},
           Case{Strategy::secondsSince1970, "[978307212]", 12},
           Case{Strategy::millisecondsSince1970, "[978307212500]", 12.5},
       }) {
    auto dates = decode<std::vector<Date>>(makeJSONDecoder(c.strategy), Data(c.json));
    ASSERT_EQ(dates.size(), 1u) << c.json;
    EXPECT_DOUBLE_EQ(dates[0].timeIntervalSinceReferenceDate(), c.sinceReferenceDate) << c.json;
  }
  // The chosen strategy must not remain current once the read is over, or later reads would
  // interpret dates by it.
  EXPECT_EQ(JSONDecoder::currentDateDecodingStrategy(), Strategy::deferredToDate) << "only while reading";
  try {
    // A strategy that counts seconds needs a number; date text is refused, not parsed.
    decode<std::vector<Date>>(makeJSONDecoder(Strategy::secondsSince1970), Data(R"(["2001-01-01"])"));
    FAIL();
  } catch (const DecodingError& error) {
    EXPECT_EQ(error.kind(), DecodingError::Kind::typeMismatch);
    EXPECT_STREQ(error.what(), "Expected to decode Number but found a string instead.");
  }
}

TEST(JSONExtensionsTest, TheReadersErrorTypeHoldsTheTypeAndThePayload) {
  // Stays null if the read below does not throw, and the message check would then fail.
  std::exception_ptr payload;
  try {
    decode<long>(JSONDecoder(), Data("\"x\""));
  } catch (...) {
    payload = std::current_exception();
  }
  JSONDecoderError<long> error(payload);
  // The C++ type long is reported under the name Int.
  EXPECT_EQ(error.type, "Int");
  EXPECT_EQ(error.payload, payload);
  EXPECT_STREQ(error.what(), "Error(type: Int, payload: Expected to decode Number but found a string instead.)");
  // Without an exception to describe, the text falls back to "Unknown error".
  EXPECT_STREQ(JSONDecoderError<std::string>(nullptr).what(), "Error(type: String, payload: Unknown error)");
}

TEST(JSONSerializationTest, RoundTripKeepsKeyOrderAndNumberKinds) {
  Any value = JSONSerialization::JSONObjectWithData(Data("{\"z\":1,\"a\":[1.5,\"\\u00e9\",false,null]}"));
  EXPECT_EQ(JSONSerialization::dataWithJSONObject(value).view(), "{\"z\":1,\"a\":[1.5,\"\xC3\xA9\",false,null]}");
  // A bare value at the top level is refused unless fragmentsAllowed is passed; writing a bare
  // string is refused likewise.
  EXPECT_THROW(JSONSerialization::JSONObjectWithData(Data("3")), NSError);
  EXPECT_EQ(JSONSerialization::JSONObjectWithData(Data("3"), JSONSerialization::fragmentsAllowed).intValue(), 3);
  EXPECT_THROW(JSONSerialization::dataWithJSONObject(Any("text")), NSError);
  AnyDictionary numericKey;
  // JSON object keys must be text, so a numeric key is an error and is not converted.
  numericKey.updateValue(Any(1), Any(1));
  EXPECT_THROW(JSONSerialization::dataWithJSONObject(Any(numericKey)), NSError);
  EXPECT_THROW(JSONSerialization::dataWithJSONObject(Any(AnyArray{Any(Data{1})})), NSError);
}

} // namespace
} // namespace qo
