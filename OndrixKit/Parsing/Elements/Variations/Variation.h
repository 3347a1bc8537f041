#pragma once
// One trait condition of a "variation" key ("widthClass=compact") and the condition expression it
// becomes in generated code ("traitCollection.horizontalSizeClass == .compact").

#include "OndrixKit/Parsing/Encoding/Availability.h"
#include "OndrixKit/Parsing/Encoding/SourceCode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ondrix {

enum class SizeClass : std::uint8_t { compact, regular };
enum class DisplayGamut : std::uint8_t { P3, sRGB };
enum class UserInterfaceIdiom : std::uint8_t { mac };
enum class UserInterfaceStyle : std::uint8_t { dark, light };

// The texts of variation keys.
std::string_view rawValue(SizeClass value);
std::string_view rawValue(DisplayGamut value);
std::string_view rawValue(UserInterfaceIdiom value);
std::string_view rawValue(UserInterfaceStyle value);

class Variation {
public:
    // The trait names a key may use.
    enum class Kind : std::uint8_t { displayGamut, heightClass, widthClass, userInterfaceIdiom, userInterfaceStyle };

    // A key part that could not be read. Shown by its case name and payload.
    class Error {
    public:
        enum class Case : std::uint8_t { unableToParseVariation, unknownVariationKind, unknownValueOfVariationKind };

        // The whole part.
        static Error unableToParseVariation(std::string part) { return Error(Case::unableToParseVariation, {}, part); }
        // The name before "=".
        static Error unknownVariationKind(std::string name) { return Error(Case::unknownVariationKind, {}, name); }
        static Error unknownValueOfVariationKind(Kind kind, std::string value)
        {
            return Error(Case::unknownValueOfVariationKind, kind, std::move(value));
        }

        Case errorCase() const { return case_; }
        // The kind of unknownValueOfVariationKind.
        std::optional<Kind> kind() const { return kind_; }
        const std::string& text() const { return text_; }
        // "unknownValueOfVariationKind(userInterfaceIdiom, \"pad\")".
        std::string description() const;

        friend bool operator==(const Error&, const Error&) = default;

    private:
        Error(Case errorCase, std::optional<Kind> kind, std::string text)
            : case_(errorCase), kind_(kind), text_(std::move(text)) {}

        Case case_;
        std::optional<Kind> kind_;
        std::string text_;
    };

    struct Condition {
        std::optional<Availability> availability;
        SourceCode code;
    };

    // The variations and the problems of a key, both in the order of its parts.
    struct Parsed {
        std::vector<std::shared_ptr<const Variation>> variations;
        std::vector<Error> errors;
    };

    Variation() = default;
    virtual ~Variation() = default;
    Variation(const Variation&) = delete;
    Variation& operator=(const Variation&) = delete;

    // No availability and the empty fragment in the base.
    virtual Condition condition() const;

    // Parts are separated by "-", name and value by "="; empty pieces are dropped. Never fails as a whole.
    static Parsed variations(std::string_view key);
    // The conditions of a statement group that holds when every variation does: the "#available" check of
    // their platform versions when one needs any, then their conditions joined with " && ". None for no
    // variations.
    static std::vector<SourceCode> groupConditions(const std::vector<std::shared_ptr<const Variation>>& variations);

protected:
    // "traitCollection.<trait> == .<writtenCase>".
    static Condition traitCondition(std::string_view trait, std::string_view writtenCase,
                                    std::optional<Availability> availability = std::nullopt);
};

std::string_view rawValue(Variation::Kind kind);
std::optional<Variation::Kind> variationKindFromRawValue(std::string_view rawValue);

// A variation comparing one trait with one value.
template <class Value>
class TraitVariation : public Variation {
public:
    explicit TraitVariation(Value value) : value_(value) {}
    Value value() const { return value_; }

private:
    Value value_;
};

class HorizontalSizeClassVariation : public TraitVariation<SizeClass> {
public:
    using TraitVariation::TraitVariation;
    SizeClass sizeClass() const { return value(); }
    Condition condition() const override;
};

class VerticalSizeClassVariation : public TraitVariation<SizeClass> {
public:
    using TraitVariation::TraitVariation;
    SizeClass sizeClass() const { return value(); }
    Condition condition() const override;
};

class DisplayGamutVariation : public TraitVariation<DisplayGamut> {
public:
    using TraitVariation::TraitVariation;
    DisplayGamut displayGamut() const { return value(); }
    Condition condition() const override;
};

// Needs iOS 14.0.
class UserInterfaceIdiomVariation : public TraitVariation<UserInterfaceIdiom> {
public:
    using TraitVariation::TraitVariation;
    UserInterfaceIdiom idiom() const { return value(); }
    Condition condition() const override;
};

class UserInterfaceStyleVariation : public TraitVariation<UserInterfaceStyle> {
public:
    using TraitVariation::TraitVariation;
    UserInterfaceStyle style() const { return value(); }
    Condition condition() const override;
};

}  // namespace ondrix
