#pragma once
// Colours: component colours in one of the six colour spaces, catalog colours (the named system colours and
// colours with a dynamic provider) resolved against the current drawing appearance, and pattern colours.
// Colours are immutable shared objects.

#include "AppKit/NSColorSpace.h"
#include "CoreGraphics/CGColor.h"
#include "Foundation/NSObject.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

class NSAppearance;
class NSCoder;
class NSImage;

using NSColorName = std::string;

class NSColor : public NSObject, public std::enable_shared_from_this<NSColor> {
public:
    enum class ColorType { componentBased = 0, pattern = 1, catalog = 2 };

    using Ptr = std::shared_ptr<NSColor>;
    using DynamicProvider = std::function<Ptr(const NSAppearance&)>;

    // sRGB colours.
    static Ptr colorWithRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    static Ptr colorWithHue(CGFloat hue, CGFloat saturation, CGFloat brightness, CGFloat alpha);
    // A grey in the generic gamma 2.2 grey space.
    static Ptr colorWithWhite(CGFloat white, CGFloat alpha);
    // The space's components followed by alpha; a count that does not fit raises NSInvalidArgumentException.
    static Ptr colorWithColorSpace(const NSColorSpace::Ptr& space, std::span<const CGFloat> components);
    // A catalog colour whose provider is asked for the colour to use under each appearance it is resolved for.
    static Ptr colorWithName(std::optional<NSColorName> name, DynamicProvider provider);
    static Ptr colorWithPatternImage(std::shared_ptr<NSImage> image);
    // A named colour of a catalog ("System" holds the system colours below); null for a name it does not have.
    static Ptr colorWithCatalogName(const std::string& catalog, const NSColorName& name);

    ColorType type() const { return mType; }
    // The colour in the other type, or null when there is no such form: a catalog colour resolves to the
    // component colour of the current drawing appearance; a pattern has no component form.
    Ptr colorUsingType(ColorType type) const;
    // Resolves catalog colours, then converts between the grey and RGB models (without colour management:
    // RGB spaces share components, grey becomes equal red, green and blue, RGB becomes its luminance).
    // Null for pattern colours.
    Ptr colorUsingColorSpace(const NSColorSpace::Ptr& space) const;
    // The space of a component colour; null for catalog and pattern colours.
    const NSColorSpace::Ptr& colorSpace() const { return mSpace; }

    // Component readers. Each raises NSInvalidArgumentException when the colour is not a component colour of
    // the right model: getRed and getHue need RGB, getWhite needs grey.
    void getRed(CGFloat& red, CGFloat& green, CGFloat& blue, CGFloat& alpha) const;
    void getHue(CGFloat& hue, CGFloat& saturation, CGFloat& brightness, CGFloat& alpha) const;
    void getWhite(CGFloat& white, CGFloat& alpha) const;
    // Any colour's alpha; catalog colours resolve first.
    CGFloat alphaComponent() const;

    // The same colour with another alpha, in the same space; catalog colours stay dynamic.
    Ptr colorWithAlphaComponent(CGFloat alpha) const;
    // The Core Graphics form of the colour for the current drawing appearance; none for pattern colours.
    std::optional<CGColor> cgColor() const;

    const std::optional<NSColorName>& catalogNameComponent() const { return mCatalogName; }
    const std::optional<NSColorName>& colorNameComponent() const { return mColorName; }
    const std::shared_ptr<NSImage>& patternImage() const { return mPatternImage; }

    // "sRGB IEC61966-2.1 colorspace 1 0 0 1", "Catalog color: System labelColor", "Dynamic color", "Pattern color".
    std::string description() const override;
    // Same type and same components in the same space; named catalog colours by name; others by identity.
    bool isEqual(const NSColor& other) const;

    static Ptr blackColor();
    static Ptr whiteColor();
    static Ptr grayColor();
    static Ptr darkGrayColor();
    static Ptr lightGrayColor();
    static Ptr clearColor();
    static Ptr redColor();
    static Ptr greenColor();
    static Ptr yellowColor();
    static Ptr orangeColor();
    static Ptr magentaColor();

    // System colours: catalog colours with a light and a dark form.
    static Ptr systemBlueColor();
    static Ptr systemBrownColor();
    static Ptr systemGrayColor();
    static Ptr systemGreenColor();
    static Ptr systemIndigoColor();
    static Ptr systemOrangeColor();
    static Ptr systemPinkColor();
    static Ptr systemPurpleColor();
    static Ptr systemRedColor();
    static Ptr systemTealColor();
    static Ptr systemYellowColor();
    static Ptr systemCyanColor();
    static Ptr systemMintColor();
    static Ptr windowBackgroundColor();
    static Ptr labelColor();
    static Ptr textColor();
    static Ptr linkColor();
    static Ptr gridColor();
    static Ptr selectedContentBackgroundColor();
    static Ptr selectedTextBackgroundColor();
    static Ptr controlBackgroundColor();
    static Ptr textBackgroundColor();
    static Ptr unemphasizedSelectedContentBackgroundColor();
    static Ptr headerTextColor();
    static Ptr selectedControlColor();

    // Makes the colour the fill or stroke colour of the current graphics context; nothing outside drawing
    // or for a colour without a Core Graphics form.
    void setFill() const;
    void setStroke() const;

    // Keyed coding, with the colour's keys at the coder's top level: a component colour writes its space and
    // components, a named catalog colour its catalog and name. Any other dynamic colour writes the colour it
    // resolves to now, and a pattern colour writes nothing; both are logged.
    void encodeWithCoder(NSCoder& coder) const;
    // The colour a coder holds; null when it has no colour keys or names a catalog colour there is none of.
    // Throws NSError (NSCoderReadCorruptError) for colour keys whose values cannot make a colour.
    static Ptr initWithCoder(NSCoder& coder);

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // Colours are made by the factories above.
    explicit NSColor(Key) {}

private:
    static Ptr makeComponent(const NSColorSpace::Ptr& space, std::span<const CGFloat> components);
    static Ptr makeSystem(const char* name, std::array<CGFloat, 4> light, std::array<CGFloat, 4> dark);
    Ptr self() const;
    // The component colour this colour stands for under the current drawing appearance, or null.
    Ptr resolved() const;
    std::span<const CGFloat> components() const;
    [[noreturn]] void raiseNotValid(const char* reader, const char* needed) const;

    ColorType mType = ColorType::componentBased;
    NSColorSpace::Ptr mSpace;
    std::array<CGFloat, 4> mComponents{};  // the space's components, then alpha
    std::optional<NSColorName> mCatalogName;
    std::optional<NSColorName> mColorName;
    DynamicProvider mProvider;
    std::shared_ptr<NSImage> mPatternImage;
    CGFloat mPatternAlpha = 1;
};
