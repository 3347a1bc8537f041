/*
 * Runs whole strings and wrongly typed values through the e-mail predicate and a block-backed one
 * and compares the answers.
 */
#include "vynFoundationExtensions/PredicateExtensions.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(PredicateExtensionsTests, EmailAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"ann@example.org", true},
        {"first.last+tag_1%x-y@mail.example.co.uk", true},
        {"ANN@EXAMPLE.DE", true},
        {"a@b.cd", true},
        {"ann@example", false},
        {"ann@example.c", false},
        {"@example.org", false},
        {"ann example@example.org", false},
        {"ann@example.org ", false},
        {" ann@example.org", false},
        {"see ann@example.org", false},
        {"ann@exa_mple.org", false},
        {"ann@example.o2", false},
        {"", false},
    };
    // The pattern must cover the whole text, so a trailing space or leading words make an
    // otherwise good address fail.
    for (const auto& [text, valid] : cases) EXPECT_EQ(emailAddressPredicate()->evaluateWithObject(Any(text)), valid) << text;
    EXPECT_FALSE(emailAddressPredicate()->evaluateWithObject(Any(42)));
    // These compare as pointers, so the two calls must hand out separate objects.
    EXPECT_NE(emailAddressPredicate(), emailAddressPredicate());
}

TEST(PredicateExtensionsTests, TypedBlocks) {
    int calls = 0;
    auto positive = typedBlockPredicate<std::int64_t>([&calls](const std::optional<std::int64_t>& value) {
        ++calls;
        return !value || *value > 0;
    });
    EXPECT_TRUE(positive->evaluateWithObject(Any(3)));
    EXPECT_FALSE(positive->evaluateWithObject(Any(-3)));
    // A missing value still reaches the block, as an empty optional.
    EXPECT_TRUE(positive->evaluateWithObject(std::nullopt));
    EXPECT_EQ(calls, 3);
    // Text is not converted to an integer: the answer is false without running the block, so the
    // count stays at 3.
    EXPECT_FALSE(positive->evaluateWithObject(Any("3")));
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace qo
