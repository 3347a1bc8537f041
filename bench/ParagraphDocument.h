#pragma once
// The large text the text-stack benchmarks lay out: numbered paragraphs of one line each at 600 points.

#include "Foundation/NSString.h"

#include <string>

inline NSString paragraphDocument(int paragraphCount)
{
    std::string text;
    for (int i = 0; i < paragraphCount; ++i)
        text += "Paragraph " + std::to_string(i) + ": the quick brown fox jumps over the lazy dog, and again.\n";
    return NSString(text);
}
