/*
 * Counts open brackets in one pass over the text, outside strings, and gives up at the first one
 * past the limit.
 */
#include "Foundation/JSONNesting.h"

bool isJSONNestingWithin(std::string_view text, std::size_t limit)
{
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '"':
            // To the closing quote, over escaped characters; an unterminated string ends the scan.
            for (i = text.find_first_of("\"\\", i + 1); i != std::string_view::npos && text[i] == '\\';
                 i = text.find_first_of("\"\\", i + 2)) {
            }
            if (i == std::string_view::npos)
                return true;
            break;
        case '[':
        case '{':
            if (++depth > limit)
                return false;
            break;
        case ']':
        case '}':
            // A stray closing bracket leaves the count at zero; without this test the unsigned
            // depth would wrap and later openings be undercounted.
            if (depth > 0)
                --depth;
            break;
        default: break;
        }
    }
    return true;
}
