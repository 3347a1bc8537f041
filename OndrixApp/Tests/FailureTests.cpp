#include "OndrixApp/Failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace ondrix {
namespace {

OndrixError missedValue()
{
    return OndrixError("UILabel", "id", std::nullopt, OndrixError::Kind::MissedValue{"UILabel", "String"}, "Test.cpp",
                       1);
}

TEST(FailureTest, AProblemOfTheDocumentStaysOneHoweverItArrives)
{
    const OndrixError thrown = missedValue();
    const std::vector<Failure> failures{Failure("Generating", thrown),
                                        Failure("Generating", static_cast<const std::exception&>(thrown)),
                                        Failure::from("Generating", std::make_exception_ptr(thrown))};
    for (const Failure& failure : failures) {
        ASSERT_NE(failure.problem(), nullptr);
        EXPECT_EQ(failure.problem()->type(), "UILabel");
        EXPECT_EQ(failure.platformError(), nullptr);
        EXPECT_EQ(failure.error(), failure.problem());
        EXPECT_EQ(failure.message(), thrown.what());
        EXPECT_EQ(failure.operation(), "Generating");
    }
}

TEST(FailureTest, AnyOtherErrorIsKeptAsThePlatformBridgesIt)
{
    const NSError missing(NSCocoaErrorDomain, NSFileReadNoSuchFileError, {{NSFilePathErrorKey, "/work/Main.xib"}});
    const std::runtime_error plain("The disk is full.");
    struct Case {
        std::exception_ptr thrown;
        NSError expected;
    };
    const std::vector<Case> cases{{std::make_exception_ptr(missing), missing},
                                  {std::make_exception_ptr(plain), NSError::from(plain)}};
    for (const Case& c : cases) {
        const Failure failure = Failure::from("Reading", c.thrown);
        ASSERT_NE(failure.platformError(), nullptr);
        EXPECT_EQ(failure.problem(), nullptr);
        EXPECT_EQ(failure.platformError()->domain(), c.expected.domain());
        EXPECT_EQ(failure.platformError()->code(), c.expected.code());
        EXPECT_EQ(failure.message(), c.expected.localizedDescription());
    }
    EXPECT_EQ(Failure("Reading", plain).message(), "The disk is full.");
}

TEST(FailureTest, ARequestTheServiceDidNotTakeStaysOneWithItsStatus)
{
    const qo::AppError<RequestFailure> refused(RequestFailure::unexpectedStatusCode(503));
    const std::vector<Failure> failures{Failure("Submitting", refused),
                                        Failure::from("Submitting", std::make_exception_ptr(refused))};
    for (const Failure& failure : failures) {
        ASSERT_NE(failure.requestFailure(), nullptr);
        EXPECT_EQ(failure.requestFailure()->kind(), RequestFailure::Kind::unexpectedStatusCode);
        EXPECT_EQ(failure.requestFailure()->statusCode(), 503);
        EXPECT_EQ(failure.platformError(), nullptr);
        EXPECT_EQ(failure.problem(), nullptr);
        EXPECT_EQ(failure.message(), refused.what());
    }
    EXPECT_EQ(failures[0], failures[1]);
    EXPECT_FALSE(failures[0] == Failure("Submitting", qo::AppError<RequestFailure>(
                                                          RequestFailure::unexpectedStatusCode(500))));
    EXPECT_FALSE(Failure::ifAny("Submitting", nullptr));
    EXPECT_EQ(Failure::ifAny("Submitting", std::make_exception_ptr(refused)), failures[0]);
}

TEST(FailureTest, AThrowOfNoKnownTypeHasNoErrorBeneathAndSaysSo)
{
    const std::vector<Failure> failures{Failure::unknown("Submitting"),
                                        Failure::from("Submitting", std::make_exception_ptr(42)),
                                        Failure::from("Submitting", nullptr)};
    for (const Failure& failure : failures) {
        EXPECT_EQ(failure.error(), nullptr);
        EXPECT_EQ(failure.problem(), nullptr);
        EXPECT_EQ(failure.platformError(), nullptr);
        EXPECT_EQ(failure.message(), "Unknown error");
    }
}

TEST(FailureTest, TheCurrentErrorIsTheOneBeingHandled)
{
    try {
        throw missedValue();
    } catch (...) {
        const Failure failure = Failure::current("Generating");
        ASSERT_NE(failure.problem(), nullptr);
        EXPECT_EQ(failure.problem()->type(), "UILabel");
    }
}

TEST(FailureTest, FailuresAreEqualForTheSameOperationAndTheSameError)
{
    const NSError denied(NSCocoaErrorDomain, NSFileReadNoPermissionError, {{NSLocalizedDescriptionKey, "No access."}});
    const NSError deniedElsewhere(NSPOSIXErrorDomain, EACCES, {{NSLocalizedDescriptionKey, "No access."}});
    const Failure failure("Reading", denied);
    EXPECT_EQ(failure, Failure("Reading", denied));
    EXPECT_EQ(Failure("Generating", missedValue()), Failure("Generating", missedValue()));
    EXPECT_FALSE(failure == Failure("Writing", denied));
    EXPECT_FALSE(failure == Failure("Reading", deniedElsewhere));
    EXPECT_FALSE(failure == Failure("Reading", std::runtime_error("No access.")));
    EXPECT_FALSE(Failure::unknown("Reading") == Failure("Reading", std::runtime_error("Unknown error")));
}

}  // namespace
}  // namespace ondrix
