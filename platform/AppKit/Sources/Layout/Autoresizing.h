#pragma once
// The autoresizing rule of one axis: the margin before a view, its length and the margin after it, of which the
// flexible ones share every change of the container's length in proportion to their current lengths (in equal
// parts when those add up to nothing). The layout engine and a view resized outside a pass both use it.

#include "CoreGraphics/CGGeometry.h"

// A value as a function of the container's new length.
struct AutoresizedValue {
    double constant = 0;
    double perContainer = 0;

    double at(double containerLength) const { return constant + perContainer * containerLength; }
};

struct AutoresizedAxis {
    AutoresizedValue margin;  // before the view: its minimum x or minimum y side
    AutoresizedValue length;
};

// `parts` are the margin before, the length and the margin after; `flexible` marks the ones that may change.
AutoresizedAxis autoresizedAxis(const double parts[3], const bool flexible[3]);

// The two axes of a frame in a container of the given size under an autoresizing mask. The vertical margin is
// the one on the origin's side: the bottom one unless the container is flipped.
AutoresizedAxis autoresizedHorizontalAxis(const CGRect& frame, const CGSize& container, unsigned mask);
AutoresizedAxis autoresizedVerticalAxis(const CGRect& frame, const CGSize& container, unsigned mask);
