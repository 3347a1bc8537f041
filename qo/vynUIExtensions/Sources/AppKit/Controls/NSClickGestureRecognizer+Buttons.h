#pragma once
// The mouse buttons a click recogniser answers to, as a set of members; and the standard font sizes.

#include "AppKitQt/NSGestureRecognizer.h"
#include "CoreGraphics/CGGeometry.h"
#include "Foundation/Mirror.h"

#include <initializer_list>
#include <vector>

namespace qo {

class SMouseButtonType : public CustomReflectable {
public:
    static const SMouseButtonType primary;
    static const SMouseButtonType secondary;
    static const SMouseButtonType other;

    constexpr SMouseButtonType() = default;
    constexpr explicit SMouseButtonType(int rawValue) : rawValue_(rawValue) {}
    // The union of the members listed.
    constexpr SMouseButtonType(std::initializer_list<SMouseButtonType> members)
    {
        for (SMouseButtonType member : members) rawValue_ |= member.rawValue_;
    }
    constexpr SMouseButtonType(const SMouseButtonType& other) : CustomReflectable(), rawValue_(other.rawValue_) {}
    constexpr SMouseButtonType& operator=(const SMouseButtonType& other)
    {
        rawValue_ = other.rawValue_;
        return *this;
    }

    constexpr int rawValue() const { return rawValue_; }
    constexpr bool contains(SMouseButtonType member) const { return (rawValue_ & member.rawValue_) == member.rawValue_; }
    friend constexpr bool operator==(SMouseButtonType a, SMouseButtonType b) { return a.rawValue_ == b.rawValue_; }

    // "primary", "secondary" and "other", each true when its bit is set.
    Mirror customMirror() const override;

private:
    int rawValue_ = 0;
};

// Sends the set's raw value as the button mask.
inline void setMouseButtonType(NSClickGestureRecognizer& recognizer, SMouseButtonType type)
{
    recognizer.setButtonMask(unsigned(type.rawValue()));
}

// 9 to 288 points, fifteen sizes; made once.
std::vector<CGFloat> standardFontSizes();

}  // namespace qo
