/*
 * Evaluates predicates built from a format string or from a block, and checks which formats are
 * refused.
 */
#include "Foundation/NSPredicate.h"

#include <gtest/gtest.h>

namespace {

// "abcd" fails because the pattern must cover the whole text, not just a part. A number or a
// missing object is simply no match, not an error. Keywords are accepted in lower case but
// reported in upper case.
TEST(NSPredicateTests, MatchesTheWholeText) {
    auto predicate = NSPredicate::predicateWithFormat("self matches %@", {"[a-c]+"});
    EXPECT_TRUE(predicate->evaluateWithObject(Any("abcab")));
    EXPECT_FALSE(predicate->evaluateWithObject(Any("abcd")));
    EXPECT_FALSE(predicate->evaluateWithObject(Any("")));
    EXPECT_FALSE(predicate->evaluateWithObject(Any(1)));
    EXPECT_FALSE(predicate->evaluateWithObject(std::nullopt));
    EXPECT_EQ(predicate->predicateFormat(), "SELF MATCHES \"[a-c]+\"");
}

// The four cases are an unsupported operator, a missing argument, an argument that is not text,
// and an invalid pattern; all surface when the predicate is built, not on evaluation.
TEST(NSPredicateTests, UnknownFormatsAndBadArgumentsThrow) {
    EXPECT_THROW(NSPredicate::predicateWithFormat("SELF CONTAINS %@", {"a"}), NSPredicate::FormatError);
    EXPECT_THROW(NSPredicate::predicateWithFormat("SELF MATCHES %@", {}), NSPredicate::FormatError);
    EXPECT_THROW(NSPredicate::predicateWithFormat("SELF MATCHES %@", {1}), NSPredicate::FormatError);
    EXPECT_THROW(NSPredicate::predicateWithFormat("SELF MATCHES %@", {"(unclosed"}), NSPredicate::FormatError);
}

TEST(NSPredicateTests, BlocksSeeTheObjectAndTheBindings) {
    auto predicate = NSPredicate::predicateWithBlock([](const std::optional<Any>& object, const NSPredicate::Bindings& bindings) {
        // The first two tests guard the dereferences, so evaluating without bindings gives false.
        return object && bindings.contains("limit") && *object->intValue() < *bindings.find("limit")->intValue();
    });
    EXPECT_TRUE(predicate->evaluateWithObject(Any(3), {{"limit", 5}}));
    EXPECT_FALSE(predicate->evaluateWithObject(Any(7), {{"limit", 5}}));
    EXPECT_FALSE(predicate->evaluateWithObject(Any(3)));
}

}  // namespace
