#pragma once
// A check for every test that builds code: each token of a fragment is a UTF-16 range inside the
// fragment's text, the tokens are in text order and do not overlap. Empty ranges are allowed
// anywhere inside the text (an empty string literal, a replaced piece).

#include "OndrixKit/Parsing/Encoding/SourceCode.h"

#include <gtest/gtest.h>

namespace ondrix::testing {

inline ::testing::AssertionResult tokensAreWellFormed(const SourceCode& code) {
    const auto length = NSInteger(code.utf16Length());
    NSInteger end = 0;
    for (std::size_t i = 0; i < code.tokens().size(); ++i) {
        const auto& range = code.tokens()[i]->range();
        const auto where = [&] { return "token " + std::to_string(i) + " " + range.summary() + " of \"" + code.string() + "\""; };
        if (range.mode != qo::QORTextMode::utf16) return ::testing::AssertionFailure() << where() << " is not UTF-16";
        if (range.lowerBound < 0 || range.lowerBound > range.upperBound || range.upperBound > length)
            return ::testing::AssertionFailure() << where() << " lies outside 0..." << length;
        if (range.lowerBound == range.upperBound) continue;
        if (range.lowerBound < end)
            return ::testing::AssertionFailure() << where() << " overlaps or precedes the token before it";
        end = range.upperBound;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace ondrix::testing
