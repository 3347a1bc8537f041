/*
 * Checks that a four-byte type code becomes quoted UTF-8 text, read from the highest byte down, so
 * 0x666C6472 gives 'fldr'; bytes above 0x7F are translated from Mac OS Roman.
 */
#include "Foundation/NSHFSFileTypes.h"

#include <gtest/gtest.h>

TEST(NSHFSFileTypes, CodesReadAsQuotedMacOSRoman)
{
    struct Case {
        OSType code;
        const char* type;
    } cases[] = {
        {0x666C6472, "'fldr'"},
        {0x434C4950, "'CLIP'"},
        // 0xC4 is the florin sign, first or last.
        {0xC4686C70, "'\xC6\x92hlp'"},
        {0x616578C4, "'aex\xC6\x92'"},
        {0x80A5DBF0, "'\xC3\x84\xE2\x80\xA2\xE2\x82\xAC\xEF\xA3\xBF'"},
        {0x20202020, "'    '"},
    };
    for (const Case& c : cases) EXPECT_EQ(NSFileTypeForHFSTypeCode(c.code), c.type) << std::hex << c.code;
}
