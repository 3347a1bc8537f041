/*
 * Lists the system colours and gives names and complete case lists for two colour enumerations.
 * The lists and the switches are kept by hand, so a new enumerator has to be added to both.
 */
#include "vynGraphicsExtensions/NSColor+Catalog.h"

#include "vynRandom/RandomFactory.h"
#include "vynRuntime/Assertion.h"

namespace qo {

std::vector<NSColor::Ptr> systemColors() {
    return {NSColor::systemBlueColor(),   NSColor::systemBrownColor(),  NSColor::systemGrayColor(),
            NSColor::systemGreenColor(),  NSColor::systemIndigoColor(), NSColor::systemOrangeColor(),
            NSColor::systemPinkColor(),   NSColor::systemPurpleColor(), NSColor::systemRedColor(),
            NSColor::systemTealColor(),   NSColor::systemYellowColor(), NSColor::systemCyanColor(),
            NSColor::systemMintColor()};
}

NSColor::Ptr randomSystemColor() {
    auto colors = systemColors();
    // The index has to stay below the size passed as the bound: with thirteen colours, 12 is the
    // last usable one.
    return colors[std::size_t(RandomFactory::randomInt(0, long(colors.size())))];
}

std::string description(NSColor::ColorType type) {
    using Type = NSColor::ColorType;
    // Without a default branch the compiler can warn about an unhandled enumerator. Only a value
    // outside the enumeration, such as a bad cast, gets past the switch, where it is reported and
    // still given a text.
    switch (type) {
    case Type::componentBased: return "componentBased";
    case Type::pattern: return "pattern";
    case Type::catalog: return "catalog";
    }
    Assertion::unknown(static_cast<int>(type));
    return "Unknown";
}

std::string description(NSColorSpace::Model model) {
    using Model = NSColorSpace::Model;
    switch (model) {
    case Model::unknown: return "unknown";
    case Model::gray: return "gray";
    case Model::rgb: return "rgb";
    case Model::cmyk: return "cmyk";
    case Model::lab: return "lab";
    case Model::deviceN: return "deviceN";
    case Model::indexed: return "indexed";
    case Model::patterned: return "patterned";
    }
    Assertion::unknown(static_cast<int>(model));
    return "Unknown";
}

const std::vector<NSColor::ColorType>& allColorTypes() {
    using Type = NSColor::ColorType;
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const std::vector<Type> cases{Type::catalog, Type::componentBased, Type::pattern};
    return cases;
}

const std::vector<NSColorSpace::Model>& allColorSpaceModels() {
    using Model = NSColorSpace::Model;
    static const std::vector<Model> cases{Model::unknown, Model::gray,    Model::rgb,     Model::cmyk,
                                          Model::lab,     Model::deviceN, Model::indexed, Model::patterned};
    return cases;
}

}  // namespace qo
