#include "Foundation/NSError.h"
#include "Foundation/NSException.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class DiskFull : public std::runtime_error {
public:
    DiskFull() : std::runtime_error("The disk is full") {}
};

}  // namespace

TEST(NSError, LocalizedDescriptionComesFromTheUserInfoOrNamesDomainAndCode) {
    NSError described(NSPOSIXErrorDomain, 2, {{NSLocalizedDescriptionKey, "No such file"}});
    EXPECT_EQ(described.localizedDescription(), "No such file");
    EXPECT_STREQ(described.what(), "No such file");

    NSError bare("com.qo.test", 42);
    EXPECT_EQ(bare.localizedDescription(), "The operation couldn\u2019t be completed. (com.qo.test error 42.)");
}

TEST(NSError, BridgingKeepsAnNSErrorAndWrapsOtherExceptions) {
    try {
        throw NSError(NSCocoaErrorDomain, NSFileReadNoSuchFileError, {{NSFilePathErrorKey, "/tmp/x"}});
    } catch (const std::exception& error) {
        auto bridged = NSError::from(error);
        EXPECT_EQ(bridged.domain(), NSCocoaErrorDomain);
        EXPECT_EQ(bridged.code(), NSFileReadNoSuchFileError);
        EXPECT_EQ(bridged.userInfo(), (std::map<std::string, std::string>{{NSFilePathErrorKey, "/tmp/x"}}));
    }

    auto wrapped = NSError::from(DiskFull());
    EXPECT_EQ(wrapped.domain(), "DiskFull");
    EXPECT_EQ(wrapped.localizedDescription(), "The disk is full");
}

TEST(NSException, CarriesNameReasonAndCallStack) {
    try {
        NSException::raise(NSInvalidArgumentException, "bad colour");
        FAIL();
    } catch (const NSException& exception) {
        EXPECT_EQ(exception.name(), NSInvalidArgumentException);
        EXPECT_EQ(exception.reason(), "bad colour");
        EXPECT_FALSE(exception.userInfo().has_value());
        EXPECT_FALSE(exception.callStackReturnAddresses().empty());
        EXPECT_EQ(exception.callStackSymbols().size(), exception.callStackReturnAddresses().size());
    }
    EXPECT_STREQ(NSException(NSRangeException).what(), "NSRangeException");
}
