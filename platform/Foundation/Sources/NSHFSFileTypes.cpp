#include "Foundation/NSHFSFileTypes.h"

#include <unicode/ucnv.h>

std::optional<std::string> NSFileTypeForHFSTypeCode(OSType code)
{
    const char bytes[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    // Each Mac OS Roman byte is at most three bytes of UTF-8.
    char text[4 * 3 + 1];
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = ucnv_convert("UTF-8", "macintosh", text, sizeof text, bytes, sizeof bytes, &status);
    if (U_FAILURE(status)) return std::nullopt;
    return "'" + std::string(text, std::size_t(length)) + "'";
}
