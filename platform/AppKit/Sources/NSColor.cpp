/*
 * Represents a colour as components in a colour space, as a pattern image, or as a catalog colour
 * whose provider picks the value for an appearance. Conversion and painting go through resolved(),
 * which asks the provider anew each time, so a catalog colour follows the appearance current at
 * the moment of use. The channel readers look only at stored components and raise for the other
 * forms. Archives hold system colours by name and the rest by value. The named colours at the end
 * are created on first use and then shared.
 */
#include "AppKit/NSColor.h"

#include "AppKit/NSAppearance.h"
#include "AppKit/NSGraphicsContext.h"
#include "Foundation/NSException.h"
#include "Foundation/NSKeyedArchiver.h"
#include "OSLog/OSLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using Model = NSColorSpace::Model;

// This string is written into archives and compared on reading, so changing it would cut off the
// system colours already archived.
constexpr const char* kSystemCatalog = "System";

// A provider may answer another catalog colour; chains longer than this are taken as unresolvable.
constexpr int kMaxResolutionDepth = 8;

// The weights add up to 1, so equal channels keep their value as grey, while pure green becomes
// 0.7152.
CGFloat luminance(CGFloat red, CGFloat green, CGFloat blue) { return 0.2126 * red + 0.7152 * green + 0.0722 * blue; }

// Six significant digits without trailing zeros: 1 gives "1" and 1.0 / 3 gives "0.333333".
std::string number(CGFloat value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Offering just the two plain names reduces all eight appearances to light or dark, since each
// fallback chain ends in one of them.
bool isDark(const NSAppearance& appearance) {
    return appearance.bestMatchFromAppearancesWithNames(
               {NSAppearanceName(NSAppearanceNameAqua), NSAppearanceName(NSAppearanceNameDarkAqua)}) ==
           NSAppearanceName(NSAppearanceNameDarkAqua);
}

}  // namespace

// The component colours made here all pass through this check: a space with three colour
// components needs four values, the last being alpha. The values themselves are stored as given,
// without clamping.
NSColor::Ptr NSColor::makeComponent(const NSColorSpace::Ptr& space, std::span<const CGFloat> components) {
    if (!space || components.size() != space->numberOfColorComponents() + 1) {
        NSException::raise(NSInvalidArgumentException,
                           std::to_string(components.size()) + " components do not fit the colour space " +
                               (space ? space->localizedName() : std::string("(none)")));
    }
    auto color = std::make_shared<NSColor>(Key());
    color->mSpace = space;
    std::copy(components.begin(), components.end(), color->mComponents.begin());
    return color;
}

NSColor::Ptr NSColor::colorWithRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    const CGFloat components[] = {red, green, blue, alpha};
    return makeComponent(NSColorSpace::sRGBColorSpace(), components);
}

NSColor::Ptr NSColor::colorWithHue(CGFloat hue, CGFloat saturation, CGFloat brightness, CGFloat alpha) {
    // Hue is cyclic: 1.25 and -0.75 both become 0.25. Multiplying by 6 leaves the sector in the
    // whole part and the position within it in the fraction.
    CGFloat h = (hue - std::floor(hue)) * 6;
    // A tiny negative hue can round to exactly 1 after the subtraction, giving 6; the remainder
    // brings it back to sector 0 and keeps the table index in range.
    int sector = static_cast<int>(std::floor(h)) % 6;
    CGFloat f = h - std::floor(h);
    CGFloat v = brightness, p = v * (1 - saturation), q = v * (1 - f * saturation), t = v * (1 - (1 - f) * saturation);
    // Each row gives the indices into `values` for red, green and blue. Hue 0.5 at full saturation
    // and brightness has h = 3 and f = 0, so v = 1, p = 0, q = 1; row 3 picks p, q, v, which is
    // cyan (0, 1, 1).
    static constexpr int order[6][3] = {{0, 3, 1}, {2, 0, 1}, {1, 0, 3}, {1, 2, 0}, {3, 1, 0}, {0, 1, 2}};
    const CGFloat values[4] = {v, p, q, t};
    return colorWithRed(values[order[sector][0]], values[order[sector][1]], values[order[sector][2]], alpha);
}

NSColor::Ptr NSColor::colorWithWhite(CGFloat white, CGFloat alpha) {
    const CGFloat components[] = {white, alpha};
    return makeComponent(NSColorSpace::genericGamma22GrayColorSpace(), components);
}

NSColor::Ptr NSColor::colorWithColorSpace(const NSColorSpace::Ptr& space, std::span<const CGFloat> components) {
    return makeComponent(space, components);
}

// The provider is only stored here and runs when the colour is resolved. The result has no catalog
// name, so it isn't archived by name; makeSystem adds one afterwards.
NSColor::Ptr NSColor::colorWithName(std::optional<NSColorName> name, DynamicProvider provider) {
    auto color = std::make_shared<NSColor>(Key());
    color->mType = ColorType::catalog;
    color->mColorName = std::move(name);
    color->mProvider = std::move(provider);
    return color;
}

NSColor::Ptr NSColor::colorWithPatternImage(std::shared_ptr<NSImage> image) {
    auto color = std::make_shared<NSColor>(Key());
    color->mType = ColorType::pattern;
    color->mPatternImage = std::move(image);
    return color;
}

// Needs a colour already owned by a shared_ptr, as those from the factories are; the cast is there
// because the colour methods are const but hand out non-const pointers.
NSColor::Ptr NSColor::self() const { return std::const_pointer_cast<NSColor>(shared_from_this()); }

// Catalog and pattern colours have no space and so give an empty span.
std::span<const CGFloat> NSColor::components() const {
    return {mComponents.data(), mSpace ? mSpace->numberOfColorComponents() + 1 : 0};
}

// Follows providers until a colour with components turns up. A missing provider, a provider that
// answers null and a pattern at the end all give null, which callers must handle.
NSColor::Ptr NSColor::resolved() const {
    Ptr color = self();
    for (int depth = 0; color && color->mType == ColorType::catalog; ++depth) {
        // The depth is tested before the provider is called, so at most eight providers run. This
        // also stops a colour whose provider answers itself.
        if (depth == kMaxResolutionDepth || !color->mProvider) return nullptr;
        color = color->mProvider(*NSAppearance::currentDrawingAppearance());
    }
    if (color && color->mType == ColorType::pattern) return nullptr;
    return color;
}

// Only the component type involves a conversion; asking for the pattern or catalog type just tests
// what the colour already is.
NSColor::Ptr NSColor::colorUsingType(ColorType type) const {
    if (type == ColorType::componentBased) return resolved();
    return mType == type ? self() : nullptr;
}

NSColor::Ptr NSColor::colorUsingColorSpace(const NSColorSpace::Ptr& space) const {
    auto color = resolved();
    if (!color || !space) return nullptr;
    if (color->mSpace == space) return color;
    auto from = color->mSpace->colorSpaceModel(), to = space->colorSpaceModel();
    const auto& c = color->mComponents;
    // Between spaces of one model the numbers carry over unchanged, and alpha with them.
    if (from == to) return makeComponent(space, color->components());
    if (from == Model::gray && to == Model::rgb) {
        const CGFloat components[] = {c[0], c[0], c[0], c[1]};
        return makeComponent(space, components);
    }
    // Orange (1, 0.5, 0) becomes 0.2126 + 0.3576 = 0.5702. Alpha moves from index 3 to index 1.
    if (from == Model::rgb && to == Model::gray) {
        const CGFloat components[] = {luminance(c[0], c[1], c[2]), c[3]};
        return makeComponent(space, components);
    }
    return nullptr;
}

// The readers depend on the exception to leave them before they touch components of the wrong
// model.
void NSColor::raiseNotValid(const char* reader, const char* needed) const {
    NSException::raise(NSInvalidArgumentException, std::string(reader) + " needs " + needed + " colour, not " +
                                                       description() + "; convert it with colorUsingColorSpace: first");
}

void NSColor::getRed(CGFloat& red, CGFloat& green, CGFloat& blue, CGFloat& alpha) const {
    // The colour isn't resolved first, so even a system colour with an RGB value raises here until
    // it is converted.
    if (!mSpace || mSpace->colorSpaceModel() != Model::rgb) raiseNotValid("getRed:green:blue:alpha:", "an RGB");
    red = mComponents[0];
    green = mComponents[1];
    blue = mComponents[2];
    alpha = mComponents[3];
}

void NSColor::getHue(CGFloat& hue, CGFloat& saturation, CGFloat& brightness, CGFloat& alpha) const {
    if (!mSpace || mSpace->colorSpaceModel() != Model::rgb) {
        raiseNotValid("getHue:saturation:brightness:alpha:", "an RGB");
    }
    CGFloat r = mComponents[0], g = mComponents[1], b = mComponents[2];
    CGFloat max = std::max({r, g, b}), min = std::min({r, g, b}), delta = max - min;
    brightness = max;
    // Black has a maximum of 0, and the test avoids dividing by it.
    saturation = max == 0 ? 0 : delta / max;
    // Greys have no hue; 0 is reported, and the divisions by delta below are avoided.
    if (delta == 0) {
        hue = 0;
    } else if (max == r) {
        // Adding 6 keeps hues just below red positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, so hue
        // 0.917. When green is the larger, the remainder takes the 6 off again.
        hue = std::fmod((g - b) / delta + 6, 6) / 6;
    } else if (max == g) {
        hue = ((b - r) / delta + 2) / 6;
    } else {
        hue = ((r - g) / delta + 4) / 6;
    }
    alpha = mComponents[3];
}

void NSColor::getWhite(CGFloat& white, CGFloat& alpha) const {
    if (!mSpace || mSpace->colorSpaceModel() != Model::gray) raiseNotValid("getWhite:alpha:", "a grey");
    white = mComponents[0];
    alpha = mComponents[1];
}

CGFloat NSColor::alphaComponent() const {
    switch (mType) {
    case ColorType::componentBased: return components().back();
    case ColorType::pattern: return mPatternAlpha;
    case ColorType::catalog: break;
    }
    auto color = resolved();
    // resolved() gives a component colour or null, so the recursion goes one level deep. A colour
    // that can't be resolved counts as opaque.
    return color ? color->alphaComponent() : 1;
}

NSColor::Ptr NSColor::colorWithAlphaComponent(CGFloat alpha) const {
    switch (mType) {
    case ColorType::componentBased: {
        std::vector<CGFloat> values(components().begin(), components().end());
        values.back() = alpha;
        return makeComponent(mSpace, values);
    }
    case ColorType::pattern: {
        auto color = colorWithPatternImage(mPatternImage);
        color->mPatternAlpha = alpha;
        return color;
    }
    case ColorType::catalog: break;
    }
    // The alpha is applied inside a new provider, so the result still changes with the appearance.
    // It carries no names: it equals only itself and is archived as its value at that moment.
    return colorWithName(std::nullopt, [base = self(), alpha](const NSAppearance&) -> Ptr {
        auto color = base->resolved();
        return color ? color->colorWithAlphaComponent(alpha) : nullptr;
    });
}

// Empty for patterns and for catalog colours that don't resolve; setFill and setStroke then leave
// the context's colour as it was.
std::optional<CGColor> NSColor::cgColor() const {
    auto color = resolved();
    if (!color) return std::nullopt;
    return CGColor(color->mSpace->cgColorSpace(), color->components());
}

// Catalog colours are described by name and not resolved, so the text doesn't depend on the
// appearance: labelColor reads "Catalog color: System labelColor".
std::string NSColor::description() const {
    switch (mType) {
    case ColorType::componentBased: {
        std::string text = mSpace->localizedName() + " colorspace";
        for (auto value : components()) text += " " + number(value);
        return text;
    }
    case ColorType::pattern: return "Pattern color";
    case ColorType::catalog: break;
    }
    if (mCatalogName) return "Catalog color: " + *mCatalogName + " " + mColorName.value_or("");
    return mColorName ? "Dynamic color: " + *mColorName : "Dynamic color";
}

void NSColor::setFill() const {
    auto* context = NSGraphicsContext::currentContext();
    if (auto color = cgColor(); context && color) context->cgContext().setFillColor(*color);
}

void NSColor::setStroke() const {
    auto* context = NSGraphicsContext::currentContext();
    if (auto color = cgColor(); context && color) context->cgContext().setStrokeColor(*color);
}

// Compares stored forms, not what the colours look like. Dynamic colours without a catalog name
// are equal only when they are the same object, since their providers can't be compared.
bool NSColor::isEqual(const NSColor& other) const {
    if (this == &other) return true;
    if (mType != other.mType) return false;
    switch (mType) {
    case ColorType::componentBased:
        // The same space means the same number of components, so the three-iterator comparison
        // can't run past the other span.
        return mSpace == other.mSpace && std::equal(components().begin(), components().end(), other.components().begin());
    case ColorType::pattern: return mPatternImage == other.mPatternImage && mPatternAlpha == other.mPatternAlpha;
    case ColorType::catalog: return mCatalogName && mCatalogName == other.mCatalogName && mColorName == other.mColorName;
    }
    return false;
}

// Keyed coding.

namespace {

// These keys, like the space tokens and component keys below, are the archive format; renaming one
// makes existing archives unreadable.
constexpr const char* kCatalogKey = "NSCatalogName";
constexpr const char* kColorNameKey = "NSColorName";
constexpr const char* kColorSpaceKey = "NSColorSpace";

// Holding the accessor instead of the space lets the table be constexpr and leaves creating the
// space until it is asked for.
struct ArchivedSpace {
    const char* token;
    const NSColorSpace::Ptr& (*space)();
};

constexpr ArchivedSpace kArchivedSpaces[] = {
    {"sRGB", &NSColorSpace::sRGBColorSpace},
    {"genericRGB", &NSColorSpace::genericRGBColorSpace},
    {"deviceRGB", &NSColorSpace::deviceRGBColorSpace},
    {"genericGray", &NSColorSpace::genericGrayColorSpace},
    {"deviceGray", &NSColorSpace::deviceGrayColorSpace},
    {"genericGamma22Gray", &NSColorSpace::genericGamma22GrayColorSpace},
};

// The keys of a space's components, then alpha.
std::vector<std::string> componentKeys(Model model) {
    // The order must match the component order, because encoding pairs keys[i] with component i
    // and decoding pushes values in this order.
    if (model == Model::rgb) return {"NSRed", "NSGreen", "NSBlue", "NSAlpha"};
    return {"NSWhite", "NSAlpha"};
}

void logArchiving(const std::string& message) {
    static const OSLog log("AppKit", "NSColor");
    os_log(log, OSLogType::default_, message);
}

}  // namespace

void NSColor::encodeWithCoder(NSCoder& coder) const {
    // Storing the name rather than a value keeps a decoded system colour dynamic.
    if (mType == ColorType::catalog && mCatalogName && mColorName) {
        coder.encodeString(*mCatalogName, kCatalogKey);
        coder.encodeString(*mColorName, kColorNameKey);
        return;
    }
    Ptr color = mType == ColorType::componentBased ? self() : resolved();
    // Leaving without writing isn't an error for the reader: initWithCoder finds no colour space
    // key and answers null.
    if (!color) {
        logArchiving(description() + " has no colour value to archive; nothing is written");
        return;
    }
    // Spaces are matched by identity, so a separately created space with the same properties isn't
    // found.
    auto space = std::find_if(std::begin(kArchivedSpaces), std::end(kArchivedSpaces),
                              [&](const ArchivedSpace& entry) { return entry.space() == color->mSpace; });
    if (space == std::end(kArchivedSpaces)) {
        logArchiving(description() + " is in a colour space archives do not hold; nothing is written");
        return;
    }
    // Archiving a dynamic colour by value freezes it to the appearance current now, hence the log
    // entry.
    if (color.get() != this) logArchiving(description() + " is archived as its current value, " + color->description());
    coder.encodeString(space->token, kColorSpaceKey);
    auto keys = componentKeys(color->mSpace->colorSpaceModel());
    for (std::size_t i = 0; i < keys.size(); ++i) coder.encodeDouble(color->mComponents[i], keys[i]);
}

NSColor::Ptr NSColor::initWithCoder(NSCoder& coder) {
    // The catalog key is tested first, mirroring the encoder. A missing name is corrupt data,
    // whereas an unknown catalog or name gives null from colorWithCatalogName.
    if (coder.containsValueForKey(kCatalogKey)) {
        auto catalog = coder.decodeStringForKey(kCatalogKey);
        auto name = coder.decodeStringForKey(kColorNameKey);
        if (!name) throw NSCoder::readCorruptError("The catalog colour has no name");
        return colorWithCatalogName(*catalog, *name);
    }
    if (!coder.containsValueForKey(kColorSpaceKey)) return nullptr;
    auto token = coder.decodeStringForKey(kColorSpaceKey);
    auto entry = std::find_if(std::begin(kArchivedSpaces), std::end(kArchivedSpaces),
                              [&](const ArchivedSpace& space) { return token == space.token; });
    if (entry == std::end(kArchivedSpaces)) throw NSCoder::readCorruptError("Unknown colour space \"" + *token + "\"");
    const NSColorSpace::Ptr& space = entry->space();
    std::vector<CGFloat> components;
    for (const auto& key : componentKeys(space->colorSpaceModel())) {
        // A missing channel counts as corruption instead of being read as some default number.
        if (!coder.containsValueForKey(key)) throw NSCoder::readCorruptError("The colour has no \"" + key + "\"");
        components.push_back(coder.decodeDoubleForKey(key));
    }
    return makeComponent(space, components);
}

// Named colours.

namespace {

// Uses the generic grey space, unlike colorWithWhite, so the same white value made by the two
// isn't equal under isEqual.
NSColor::Ptr gray(CGFloat white, CGFloat alpha = 1) {
    const CGFloat components[] = {white, alpha};
    return NSColor::colorWithColorSpace(NSColorSpace::genericGrayColorSpace(), components);
}

NSColor::Ptr rgb(CGFloat red, CGFloat green, CGFloat blue) {
    const CGFloat components[] = {red, green, blue, 1};
    return NSColor::colorWithColorSpace(NSColorSpace::genericRGBColorSpace(), components);
}

}  // namespace

// The local static is initialised once, even with several threads calling, and later calls return
// the same object. Being built on first call, it doesn't depend on static initialisation order.
#define ONDRIX_SHARED_COLOR(member, expression) \
    NSColor::Ptr NSColor::member() {            \
        static const Ptr color = expression;    \
        return color;                           \
    }

// The greys, black and white have no RGB channels: getRed raises on blackColor until it is
// converted.
ONDRIX_SHARED_COLOR(blackColor, gray(0))
ONDRIX_SHARED_COLOR(whiteColor, gray(1))
ONDRIX_SHARED_COLOR(grayColor, gray(0.5))
ONDRIX_SHARED_COLOR(darkGrayColor, gray(1.0 / 3))
ONDRIX_SHARED_COLOR(lightGrayColor, gray(2.0 / 3))
ONDRIX_SHARED_COLOR(clearColor, gray(0, 0))
ONDRIX_SHARED_COLOR(redColor, rgb(1, 0, 0))
ONDRIX_SHARED_COLOR(greenColor, rgb(0, 1, 0))
ONDRIX_SHARED_COLOR(yellowColor, rgb(1, 1, 0))
ONDRIX_SHARED_COLOR(orangeColor, rgb(1, 0.5, 0))
ONDRIX_SHARED_COLOR(magentaColor, rgb(1, 0, 1))

NSColor::Ptr NSColor::makeSystem(const char* name, std::array<CGFloat, 4> light, std::array<CGFloat, 4> dark) {
    // The channels are scaled from 0–255 but alpha is already 0–1: RGBA(0, 0, 0, 0.85) keeps 0.85.
    auto toColor = [](const std::array<CGFloat, 4>& c) { return colorWithRed(c[0] / 255, c[1] / 255, c[2] / 255, c[3]); };
    // Both forms are built once and captured; the provider only chooses between them.
    auto color = colorWithName(name, [light = toColor(light), dark = toColor(dark)](const NSAppearance& appearance) {
        return isDark(appearance) ? dark : light;
    });
    // With the catalog name set, the colour can be archived by name and compared by name.
    color->mCatalogName = kSystemCatalog;
    return color;
}

// The system colours, with their light and dark forms as 0–255 channels and alpha.
#define RGBA(r, g, b, a) (std::array<CGFloat, 4>{r, g, b, a})
// One list feeds both the member definitions and the lookup table, so the two can't drift apart.
// An entry's identifier is also the name stored in archives, so renaming it stops old archives
// from finding the colour.
#define ONDRIX_SYSTEM_COLORS(X) \
    X(systemBlueColor, RGBA(0, 122, 255, 1), RGBA(10, 132, 255, 1)) \
    X(systemBrownColor, RGBA(162, 132, 94, 1), RGBA(172, 142, 104, 1)) \
    X(systemGrayColor, RGBA(142, 142, 147, 1), RGBA(152, 152, 157, 1)) \
    X(systemGreenColor, RGBA(40, 205, 65, 1), RGBA(50, 215, 75, 1)) \
    X(systemIndigoColor, RGBA(88, 86, 214, 1), RGBA(94, 92, 230, 1)) \
    X(systemOrangeColor, RGBA(255, 149, 0, 1), RGBA(255, 159, 10, 1)) \
    X(systemPinkColor, RGBA(255, 45, 85, 1), RGBA(255, 55, 95, 1)) \
    X(systemPurpleColor, RGBA(175, 82, 222, 1), RGBA(191, 90, 242, 1)) \
    X(systemRedColor, RGBA(255, 59, 48, 1), RGBA(255, 69, 58, 1)) \
    X(systemTealColor, RGBA(89, 173, 196, 1), RGBA(106, 196, 220, 1)) \
    X(systemYellowColor, RGBA(255, 204, 0, 1), RGBA(255, 214, 10, 1)) \
    X(systemCyanColor, RGBA(85, 190, 240, 1), RGBA(90, 200, 245, 1)) \
    X(systemMintColor, RGBA(0, 199, 190, 1), RGBA(102, 212, 207, 1)) \
    X(windowBackgroundColor, RGBA(236, 236, 236, 1), RGBA(50, 50, 50, 1)) \
    X(labelColor, RGBA(0, 0, 0, 0.85), RGBA(255, 255, 255, 0.85)) \
    X(textColor, RGBA(0, 0, 0, 1), RGBA(255, 255, 255, 1)) \
    X(linkColor, RGBA(0, 104, 218, 1), RGBA(65, 156, 255, 1)) \
    X(gridColor, RGBA(230, 230, 230, 1), RGBA(26, 26, 26, 1)) \
    X(selectedContentBackgroundColor, RGBA(0, 100, 225, 1), RGBA(0, 88, 208, 1)) \
    X(selectedTextBackgroundColor, RGBA(179, 215, 255, 1), RGBA(63, 99, 139, 1)) \
    X(controlBackgroundColor, RGBA(255, 255, 255, 1), RGBA(30, 30, 30, 1)) \
    X(textBackgroundColor, RGBA(255, 255, 255, 1), RGBA(30, 30, 30, 1)) \
    X(unemphasizedSelectedContentBackgroundColor, RGBA(220, 220, 220, 1), RGBA(70, 70, 70, 1)) \
    X(headerTextColor, RGBA(0, 0, 0, 0.85), RGBA(255, 255, 255, 0.85)) \
    X(selectedControlColor, RGBA(179, 215, 255, 1), RGBA(63, 99, 139, 1))

// `#member` turns the identifier into the colour's name, the same text the lookup table uses as
// its key.
#define ONDRIX_SYSTEM_COLOR(member, light, dark) ONDRIX_SHARED_COLOR(member, makeSystem(#member, light, dark))
ONDRIX_SYSTEM_COLORS(ONDRIX_SYSTEM_COLOR)

NSColor::Ptr NSColor::colorWithCatalogName(const std::string& catalog, const NSColorName& name) {
    if (catalog != kSystemCatalog) return nullptr;
    using Factory = Ptr (*)();
#define ONDRIX_SYSTEM_COLOR_ENTRY(member, light, dark) {#member, &NSColor::member},
    // The table holds function pointers, not colours, so building it creates none; only the colour
    // found is made, or returned if it already exists.
    static const std::map<std::string, Factory, std::less<>> factories = {ONDRIX_SYSTEM_COLORS(ONDRIX_SYSTEM_COLOR_ENTRY)};
#undef ONDRIX_SYSTEM_COLOR_ENTRY
    auto found = factories.find(name);
    return found == factories.end() ? nullptr : found->second();
}

#undef RGBA
#undef ONDRIX_SYSTEM_COLOR
#undef ONDRIX_SYSTEM_COLORS
#undef ONDRIX_SHARED_COLOR
