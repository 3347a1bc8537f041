/*
 * Fills a format text by copying plain characters and replacing each placeholder with its
 * argument. The formatter passes the rest of the text to a parser at every '%', and the parser
 * reports kind, argument position and length. Both share a counter that hands out arguments to
 * placeholders without a position. A placeholder that cannot be filled is copied unchanged and
 * reported, so formatting goes on to the end.
 */
#include "Foundation/StringFormat.h"

#include <cctype>
#include <optional>

namespace {

struct Placeholder {
    // Zero-based; none for %%.
    std::optional<std::size_t> position;
    enum class Kind { percent, integer, object, unknown } kind = Kind::unknown;
    // Characters from the '%' on that belong to the placeholder; formatString skips this many.
    std::size_t length = 0;
};

// The placeholder at the start of the text, which begins with '%'.
Placeholder readPlaceholder(std::string_view text, std::size_t& sequential)
{
    Placeholder placeholder;
    std::size_t i = 1;
    if (i < text.size() && text[i] == '%') {
        placeholder.kind = Placeholder::Kind::percent;
        placeholder.length = 2;
        return placeholder;
    }
    // Digits are a position only when '$' follows. In "%5d" they are not, so the '%' alone becomes
    // an unknown placeholder and "5d" is then copied as plain text.
    std::size_t digits = i;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    if (digits > i && digits < text.size() && text[digits] == '$') {
        std::size_t number = 0;
        // Stops after at most seven significant digits, so a long number cannot overflow.
        for (std::size_t d = i; d < digits && number < 1000000; ++d) number = number * 10 + std::size_t(text[d] - '0');
        // %0$ names no argument; it is left unknown below.
        placeholder.position = number == 0 ? std::optional<std::size_t>() : std::optional<std::size_t>(number - 1);
        i = digits + 1;
        if (number == 0) {
            placeholder.length = i;
            return placeholder;
        }
    } else {
        // Only placeholders without a position advance the counter: with the arguments 3 and
        // "box", "%2$@ has %d" gives "box has 3".
        placeholder.position = sequential++;
    }
    if (text.substr(i).starts_with("ld")) {
        placeholder.kind = Placeholder::Kind::integer;
        placeholder.length = i + 2;
    } else if (i < text.size() && text[i] == 'd') {
        placeholder.kind = Placeholder::Kind::integer;
        placeholder.length = i + 1;
    } else if (i < text.size() && text[i] == '@') {
        placeholder.kind = Placeholder::Kind::object;
        placeholder.length = i + 1;
    } else {
        // At least 1 even here, so the loop in formatString always moves forward.
        placeholder.length = i;
    }
    return placeholder;
}

} // namespace

FormattedString formatString(std::string_view format, const Locale&, const std::vector<FormatArgument>& arguments)
{
    FormattedString result;
    std::size_t sequential = 0;
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            result.text += format[i++];
            continue;
        }
        Placeholder placeholder = readPlaceholder(format.substr(i), sequential);
        std::string_view written = format.substr(i, placeholder.length);
        i += placeholder.length;
        using Kind = Placeholder::Kind;
        if (placeholder.kind == Kind::percent) {
            result.text += '%';
            continue;
        }
        // Null when the position is absent or past the last argument.
        const FormatArgument* argument =
            placeholder.position && *placeholder.position < arguments.size() ? &arguments[*placeholder.position] : nullptr;
        if (placeholder.kind == Kind::unknown) {
            result.problems.push_back("unknown placeholder \"" + std::string(written) + "\"");
        } else if (!argument) {
            result.problems.push_back("no argument for \"" + std::string(written) + "\"");
        } else if (placeholder.kind == Kind::integer && std::holds_alternative<std::int64_t>(*argument)) {
            result.text += std::to_string(std::get<std::int64_t>(*argument));
            continue;
        } else if (placeholder.kind == Kind::object && std::holds_alternative<std::string>(*argument)) {
            result.text += std::get<std::string>(*argument);
            continue;
        } else {
            result.problems.push_back("argument of another kind for \"" + std::string(written) + "\"");
        }
        // Only the problem branches get here; a filled placeholder has already continued the loop.
        result.text += written;
    }
    return result;
}
