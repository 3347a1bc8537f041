/*
 * Ties a display name and a component model to a Core Graphics space, all set in the constructor
 * and reached through pointers to const.
 */
#pragma once
// The six colour spaces colours are made in. Each is one shared object, and spaces compare by identity.

#include "CoreGraphics/CGColor.h"
#include "Foundation/NSObject.h"

#include <memory>
#include <string>

class NSColorSpace : public NSObject {
public:
    enum class Model { unknown = -1, gray = 0, rgb = 1, cmyk = 2, lab = 3, deviceN = 4, indexed = 5, patterned = 6 };

    using Ptr = std::shared_ptr<const NSColorSpace>;

    static const Ptr& sRGBColorSpace();
    static const Ptr& genericRGBColorSpace();
    static const Ptr& deviceRGBColorSpace();
    static const Ptr& genericGrayColorSpace();
    static const Ptr& deviceGrayColorSpace();
    static const Ptr& genericGamma22GrayColorSpace();

    Model colorSpaceModel() const { return mModel; }
    // Alpha is not counted. Models other than rgb give 1, which suits gray but would have to
    // change for a cmyk space.
    size_t numberOfColorComponents() const { return mModel == Model::rgb ? 3 : 1; }
    const std::string& localizedName() const { return mName; }
    const std::shared_ptr<const CGColorSpace>& cgColorSpace() const { return mCGColorSpace; }

private:
    // Being private, Key limits construction to the class's own members, while the constructor
    // stays public for std::make_shared.
    struct Key {
        explicit Key() = default;
    };

public:
    NSColorSpace(Key, std::string name, Model model, std::shared_ptr<const CGColorSpace> space)
        : mName(std::move(name)), mModel(model), mCGColorSpace(std::move(space)) {}

private:
    std::string mName;
    Model mModel;
    std::shared_ptr<const CGColorSpace> mCGColorSpace;
};
