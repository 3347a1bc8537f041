#pragma once
// Core Graphics colour spaces (shared objects compared by identity) and colours (values in one space,
// components followed by alpha).

#include "CoreGraphics/CGGeometry.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class CGColorSpaceModel { unknown = -1, monochrome = 0, rgb = 1 };

inline constexpr std::string_view kCGColorSpaceSRGB = "kCGColorSpaceSRGB";
inline constexpr std::string_view kCGColorSpaceGenericRGB = "kCGColorSpaceGenericRGB";
inline constexpr std::string_view kCGColorSpaceGenericGray = "kCGColorSpaceGenericGray";
inline constexpr std::string_view kCGColorSpaceGenericGrayGamma2_2 = "kCGColorSpaceGenericGrayGamma2_2";

class CGColorSpace {
public:
    // The shared space of that name, or null for a name this layer does not know.
    static std::shared_ptr<const CGColorSpace> named(std::string_view name);
    static std::shared_ptr<const CGColorSpace> deviceRGB();
    static std::shared_ptr<const CGColorSpace> deviceGray();

    // Device spaces have no name.
    const std::optional<std::string>& name() const { return mName; }
    CGColorSpaceModel model() const { return mModel; }
    size_t numberOfComponents() const { return mModel == CGColorSpaceModel::rgb ? 3 : 1; }

    CGColorSpace(std::optional<std::string> name, CGColorSpaceModel model) : mName(std::move(name)), mModel(model) {}

private:
    std::optional<std::string> mName;
    CGColorSpaceModel mModel;
};

class CGColor {
public:
    // `components` holds the space's components and then alpha; throws std::invalid_argument when the count
    // does not fit the space.
    CGColor(std::shared_ptr<const CGColorSpace> space, std::span<const CGFloat> components);

    static CGColor sRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    static CGColor genericRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    static CGColor genericGray(CGFloat gray, CGFloat alpha);

    const std::shared_ptr<const CGColorSpace>& colorSpace() const { return mSpace; }
    size_t numberOfComponents() const { return mCount; }
    std::span<const CGFloat> components() const { return {mComponents.data(), mCount}; }
    CGFloat alpha() const { return mComponents[mCount - 1]; }

    // The same colour with another alpha (CGColorCreateCopyWithAlpha).
    CGColor copyWithAlpha(CGFloat alpha) const;

    // Same space object and same components.
    friend bool operator==(const CGColor& a, const CGColor& b);

private:
    std::shared_ptr<const CGColorSpace> mSpace;
    std::array<CGFloat, 4> mComponents{};
    size_t mCount = 0;
};
