#pragma once
// A value held between a minimum and a maximum, as sliders, steppers and progress indicators keep theirs.

#include <algorithm>
#include <cmath>

struct BoundedValue {
    double minValue = 0;
    double maxValue = 1;
    double value = 0;

    // Within the range; not a number becomes the minimum.
    double clamped(double v) const
    {
        double low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
        return std::isnan(v) ? low : std::clamp(v, low, high);
    }
    void setMinValue(double v) { minValue = v, value = clamped(value); }
    void setMaxValue(double v) { maxValue = v, value = clamped(value); }
    void setValue(double v) { value = clamped(v); }
    // Where the value lies from the minimum (0) to the maximum (1); 0 for an empty range.
    double fraction() const { return maxValue != minValue ? (value - minValue) / (maxValue - minValue) : 0; }
    double valueAtFraction(double f) const { return minValue + (maxValue - minValue) * f; }
};
