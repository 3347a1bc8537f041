#pragma once
// The custom underline layout manager, counting the dotted lines it draws.

#include "vynText/QORCustomUnderlineLayoutManager.h"

namespace qo::testing {

class CountingDots : public QORCustomUnderlineLayoutManager {
public:
    void drawDottedUnderline(const NSColor& color, CGRect rect) const override
    {
        ++calls;
        QORCustomUnderlineLayoutManager::drawDottedUnderline(color, rect);
    }
    mutable int calls = 0;
};

}  // namespace qo::testing
