/*
 * Runs blocks through ObjC::catchingException and checks that a raised NSException arrives as an
 * NSExceptionError with its name, reason and call stack, while return values and other C++
 * exceptions pass through unchanged.
 */
#include "vynTypes/NSExceptionError.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace qo;

namespace {

TEST(CatchingExceptionTest, TurnsARaisedExceptionIntoAnError)
{
    // Stays false only if the raise leaves the block at once.
    bool after = false;
    try {
        ObjC::catchingException([&] {
            NSException::raise(NSInvalidArgumentException, "bad colour space");
            after = true;
        });
        FAIL() << "nothing thrown";
    } catch (const NSExceptionError& error) {
        EXPECT_EQ(error.name(), NSInvalidArgumentException);
        EXPECT_EQ(error.reason(), "bad colour space");
        EXPECT_FALSE(error.userInfo().has_value());
        EXPECT_FALSE(error.callStackReturnAddresses().empty());
        // Addresses vary between runs, so the test checks only that there are some and that each
        // has a symbol.
        EXPECT_EQ(error.callStackSymbols().size(), error.callStackReturnAddresses().size());
    }
    EXPECT_FALSE(after);
}

TEST(CatchingExceptionTest, PassesValuesAndOtherErrorsThrough)
{
    EXPECT_EQ(ObjC::catchingException([] { return 4; }), 4);
    EXPECT_THROW(ObjC::catchingException([] { throw std::runtime_error("other"); }), std::runtime_error);
}

TEST(CatchingExceptionTest, CopiesUserInformation)
{
    // Built directly and never raised. With no reason given, what() consists of the name alone.
    NSException exception(NSRangeException, std::nullopt, NSException::UserInfo{{"index", 3}});
    NSExceptionError error(exception);
    EXPECT_EQ(error.reason(), std::nullopt);
    ASSERT_TRUE(error.userInfo().has_value());
    EXPECT_EQ(std::any_cast<int>(error.userInfo()->at("index")), 3);
    EXPECT_STREQ(error.what(), "NSRangeException");
}

} // namespace
