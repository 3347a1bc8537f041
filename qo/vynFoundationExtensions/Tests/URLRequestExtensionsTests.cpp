/*
 * Checks that a request body is read as JSON only when its top level is an object, and separates a
 * body that holds no object, which gives an empty result, from broken JSON, which throws.
 */
#include "vynFoundationExtensions/URLRequestExtensions.h"

#include "Foundation/NSError.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

URLRequest requestWithBody(std::optional<std::string> body)
{
    URLRequest request(*URL::URLWithString("https://example.org/x"));
    // Without a value the body is left unset, which is a different case from an empty body.
    if (body)
        request.setHTTPBody(Data(std::string_view(*body)));
    return request;
}

TEST(URLRequestExtensionsTest, JSONBodyReadsOnlyObjects)
{
    auto object = jsonBody(requestWithBody(R"({"version":2,"uid":"u"})"));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->find(Any(std::string("version")))->intValue(), 2);
    EXPECT_EQ(*object->find(Any(std::string("uid")))->stringValue(), "u");

    // No body, an array and a bare number all give an empty result without throwing, although the
    // last two are valid JSON.
    for (std::optional<std::string> body : {std::optional<std::string>(), std::optional<std::string>("[1,2]"),
                                            std::optional<std::string>("42")})
        EXPECT_FALSE(jsonBody(requestWithBody(body))) << body.value_or("(none)");
    EXPECT_THROW(jsonBody(requestWithBody("{\"a\":")), NSError);
}

}  // namespace
}  // namespace qo
