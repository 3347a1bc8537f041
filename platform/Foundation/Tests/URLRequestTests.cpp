/*
 * Checks a new request's defaults and its header list: names match without regard to case, and a
 * later value replaces the earlier one while the first spelling and place remain.
 */
#include "Foundation/URLRequest.h"

#include <gtest/gtest.h>

namespace {

TEST(URLRequestTest, HeaderFieldNamesCompareWithoutCaseAndKeepTheirFirstPlace)
{
    URLRequest request(*URL::URLWithString("https://example.org"));
    EXPECT_EQ(request.httpMethod(), "GET");
    EXPECT_EQ(request.timeoutInterval(), 60);
    request.setAllHTTPHeaderFields({{"Accept", "text/plain"}, {"Origin", "https://a.test"}, {"accept", "application/json"}});
    EXPECT_EQ(request.allHTTPHeaderFields(),
              (URLRequest::HeaderFields{{"Accept", "application/json"}, {"Origin", "https://a.test"}}));
    request.setValue("https://b.test", "ORIGIN");
    EXPECT_EQ(request.valueForHTTPHeaderField("origin"), "https://b.test");
    // Setting no value removes the field, whatever the case of its name.
    request.setValue(std::nullopt, "accept");
    EXPECT_EQ(request.allHTTPHeaderFields(), (URLRequest::HeaderFields{{"Origin", "https://b.test"}}));
    EXPECT_FALSE(request.valueForHTTPHeaderField("Accept"));
}

}  // namespace
