#pragma once
// A layout fragment placed where a test wants it, which records where it is drawn and draws nothing.

#include "TextKit/NSTextLayoutFragment.h"

#include <memory>
#include <vector>

namespace qo::testing {

class PlacedFragment : public NSTextLayoutFragment {
public:
    explicit PlacedFragment(CGRect frame)
        : NSTextLayoutFragment(std::make_shared<NSTextParagraph>(NSAttributedString("")), std::nullopt), frame(frame)
    {
    }
    CGRect layoutFragmentFrame() const override { return frame; }
    void drawAtPoint(CGPoint point, CGContext&) const override { drawnAt.push_back(point); }

    CGRect frame;
    mutable std::vector<CGPoint> drawnAt;
};

} // namespace qo::testing
