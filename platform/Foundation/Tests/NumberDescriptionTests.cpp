/*
 * Checks the text doubleDescription gives for a table of doubles: whole numbers keep a ".0", an
 * exponent appears from 1e16 up and below 0.0001, and infinities, NaN and negative zero have forms
 * of their own.
 */
#include "Foundation/NumberDescription.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(NumberDescriptionTests, ShortestTextWithAFraction) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.0"},           {-0.0, "-0.0"},         {100.0, "100.0"},  {100000.0, "100000.0"},
        {0.1, "0.1"},           {-2.5, "-2.5"},         {1.0 / 3, "0.3333333333333333"},
        {0.0001, "0.0001"},     {0.00001, "1e-05"},     {1.5e-7, "1.5e-07"},
        {9007199254740991.0, "9007199254740991.0"},     {1e16, "1e+16"},
        {INFINITY, "inf"},      {-INFINITY, "-inf"},    {NAN, "nan"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(doubleDescription(value), text);
}

}  // namespace
