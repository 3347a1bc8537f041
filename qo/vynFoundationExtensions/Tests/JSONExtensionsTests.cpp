#include "vynFoundationExtensions/JSONExtensions.h"

#include "Foundation/JSONSerialization.h"
#include "Foundation/NSError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qo {
namespace {

TEST(JSONExtensionsTest, ArrayOfDictionaries) {
  EXPECT_TRUE(arrayOfDictionaries(Data("[]")).empty());
  auto items = arrayOfDictionaries(Data("[{\"id\": \"b\", \"n\": 1}, {}]"));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(*items[0].find(Any("id"))->stringValue(), "b");
  EXPECT_EQ(items[0].find(Any("n"))->intValue(), 1);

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
  EXPECT_THROW(arrayOfDictionaries(Data("[{")), NSError);
}

TEST(JSONExtensionsTest, JSONStringIsPrettyWithSortedKeys) {
  AnyDictionary dictionary;
  dictionary.updateValue(Any(AnyArray{Any(1), Any(2.5), Any(true), Any()}), Any("b"));
  dictionary.updateValue(Any("x/y\n"), Any("a"));
  dictionary.updateValue(Any(AnyDictionary{}), Any("c"));
  EXPECT_EQ(jsonString(dictionary),
            "{\n  \"a\" : \"x\\/y\\n\",\n  \"b\" : [\n    1,\n    2.5,\n    true,\n    null\n  ],\n  \"c\" : {\n\n  }\n}");
  EXPECT_EQ(jsonString(AnyDictionary{}), "{\n\n}");
}

struct Release {
  std::string name;
  double version;
};

void to_json(nlohmann::ordered_json& json, const Release& release) {
  json = {{"name", release.name}, {"version", release.version}};
}

// Hands back whatever bytes it was made with, as a writer gone wrong would.
struct BytesEncoder {
  Data bytes;
  template <class T> Data encode(const T&) const { return bytes; }
};

TEST(JSONExtensionsTest, EncodeToStringGivesTheWritersTextOrATypedError) {
  EXPECT_EQ(encodeToString(JSONEncoder(), Release{"a/b \xC3\xA9", 5.5}), "{\"name\":\"a\\/b \xC3\xA9\",\"version\":5.5}");
  EXPECT_EQ(encodeToString(JSONEncoder(), std::vector<int>{1, 2}), "[1,2]");

  // The writer's own errors pass on unchanged.
  EXPECT_THROW(encodeToString(JSONEncoder(), Release{"\xFF", 1}), EncodingError);
  EXPECT_THROW(encodeToString(JSONEncoder(), Release{"x", std::nan("")}), EncodingError);

  try {
    encodeToString(BytesEncoder{Data(std::string_view("\"\xC3\""))}, 0);
    FAIL() << "bytes that are not UTF-8 were read as text";
  } catch (const JSONEncoderError& error) {
    EXPECT_EQ(error, JSONEncoderError::unableToEncode());
  }
}

TEST(JSONSerializationTest, RoundTripKeepsKeyOrderAndNumberKinds) {
  Any value = JSONSerialization::JSONObjectWithData(Data("{\"z\":1,\"a\":[1.5,\"\\u00e9\",false,null]}"));
  EXPECT_EQ(JSONSerialization::dataWithJSONObject(value).view(), "{\"z\":1,\"a\":[1.5,\"\xC3\xA9\",false,null]}");
  EXPECT_THROW(JSONSerialization::JSONObjectWithData(Data("3")), NSError);
  EXPECT_EQ(JSONSerialization::JSONObjectWithData(Data("3"), JSONSerialization::fragmentsAllowed).intValue(), 3);
  EXPECT_THROW(JSONSerialization::dataWithJSONObject(Any("text")), NSError);
  AnyDictionary numericKey;
  numericKey.updateValue(Any(1), Any(1));
  EXPECT_THROW(JSONSerialization::dataWithJSONObject(Any(numericKey)), NSError);
  EXPECT_THROW(JSONSerialization::dataWithJSONObject(Any(AnyArray{Any(Data{1})})), NSError);
}

} // namespace
} // namespace qo
