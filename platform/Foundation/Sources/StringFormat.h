#pragma once
// String(format:locale:arguments:) for the placeholders the application's texts use: %d and %ld (an integer),
// %@ (a text), %% (a percent sign), and their positional forms such as %1$@ and %2$ld. It reads only the
// arguments it was given: a placeholder without an argument, with an argument of the other kind, or of a kind
// it does not know stays as written, and each such problem is reported.

#include "Foundation/Locale.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using FormatArgument = std::variant<std::int64_t, std::string>;

struct FormattedString {
    std::string text;
    // One line each, naming the placeholder; empty when the format and the arguments matched.
    std::vector<std::string> problems;
};

// Integers are written with ASCII digits and no grouping, in every locale, as %d is.
FormattedString formatString(std::string_view format, const Locale& locale, const std::vector<FormatArgument>& arguments);
