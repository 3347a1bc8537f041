/*
 * Parses variation keys into trait objects and turns those objects into conditions for generated
 * code. variations() splits a key, looks up the kind and then the value in the raw value tables,
 * and collects a variation or an error for each part. groupConditions() later asks the variations
 * for their conditions and merges them. Parsing and writing share the tables, so a value text
 * accepted in a key is also the case name written out, except for display gamuts, which have a
 * second table.
 */
#include "OndrixKit/Parsing/Elements/Variations/Variation.h"

#include "OndrixKit/Parsing/Encoding/RawValueTable.h"

#include <algorithm>

namespace ondrix {

namespace {

// Texts are tied to enumerators by position alone, here and in the tables below, so a new
// enumerator needs its text at the same place and a larger count.
constexpr RawValueTable<SizeClass, 2> sizeClassRawValues = {{"compact", "regular"}};
constexpr RawValueTable<DisplayGamut, 2> displayGamutRawValues = {{"P3", "sRGB"}};
// The case names written in code; only sRGB differs from its raw value.
constexpr RawValueTable<DisplayGamut, 2> displayGamutCaseNames = {{"P3", "SRGB"}};
constexpr RawValueTable<UserInterfaceIdiom, 1> idiomRawValues = {{"mac"}};
constexpr RawValueTable<UserInterfaceStyle, 2> styleRawValues = {{"dark", "light"}};
constexpr RawValueTable<Variation::Kind, 5> kindRawValues = {
    {"displayGamut", "heightClass", "widthClass", "userInterfaceIdiom", "userInterfaceStyle"}};
constexpr RawValueTable<Variation::Error::Case, 3> errorCaseNames = {
    {"unableToParseVariation", "unknownVariationKind", "unknownValueOfVariationKind"}};

// Splits "a--b" at '-' into "a" and "b", and gives no pieces for an empty text. The pieces are
// views into the given text, which must outlive them.
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const auto end = text.find(separator);
        // Without a further separator, end is npos and the piece is the whole remainder.
        const auto piece = text.substr(0, end);
        if (!piece.empty())
            pieces.push_back(piece);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return pieces;
}

template <class V, class Value, std::size_t N>
std::shared_ptr<const Variation> variationOf(const RawValueTable<Value, N>& values, std::string_view text)
{
    // A text missing from the table gives null, which the caller turns into an error.
    const auto value = values.fromRawValue(text);
    return value ? std::make_shared<const V>(*value) : nullptr;
}

// The variation of a kind and value text; none for a value outside the kind's enumeration.
std::shared_ptr<const Variation> variationOf(Variation::Kind kind, std::string_view text)
{
    using Kind = Variation::Kind;
    // Height and width share one table, so the kind alone decides which class "compact" becomes.
    switch (kind) {
    case Kind::displayGamut:
        return variationOf<DisplayGamutVariation>(displayGamutRawValues, text);
    case Kind::heightClass:
        return variationOf<VerticalSizeClassVariation>(sizeClassRawValues, text);
    case Kind::widthClass:
        return variationOf<HorizontalSizeClassVariation>(sizeClassRawValues, text);
    case Kind::userInterfaceIdiom:
        return variationOf<UserInterfaceIdiomVariation>(idiomRawValues, text);
    case Kind::userInterfaceStyle:
        return variationOf<UserInterfaceStyleVariation>(styleRawValues, text);
    }
    return nullptr;
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

}  // namespace

std::string_view rawValue(SizeClass value)
{
    return sizeClassRawValues.rawValue(value);
}

std::string_view rawValue(DisplayGamut value)
{
    return displayGamutRawValues.rawValue(value);
}

std::string_view rawValue(UserInterfaceIdiom value)
{
    return idiomRawValues.rawValue(value);
}

std::string_view rawValue(UserInterfaceStyle value)
{
    return styleRawValues.rawValue(value);
}

std::string_view rawValue(Variation::Kind kind)
{
    return kindRawValues.rawValue(kind);
}

std::optional<Variation::Kind> variationKindFromRawValue(std::string_view rawValue)
{
    return kindRawValues.fromRawValue(rawValue);
}

std::string Variation::Error::description() const
{
    std::string payload = quoted(text_);
    // The kind goes in front without quotes, and the text is always quoted: an unknown name "foo"
    // gives unknownVariationKind("foo").
    if (kind_)
        payload = std::string(rawValue(*kind_)) + ", " + payload;
    return std::string(errorCaseNames.rawValue(case_)) + "(" + payload + ")";
}

Variation::Condition Variation::condition() const
{
    // The base has no trait to compare, so derived classes override this.
    return {};
}

Variation::Condition Variation::traitCondition(std::string_view trait, std::string_view writtenCase,
                                               std::optional<Availability> availability)
{
    auto code = SourceCode::expand("[*].[*] == [*]", {SourceCode::propertyName("traitCollection"),
                                                      SourceCode::propertyName(std::string(trait)),
                                                      SourceCode::enumerationValue(std::string(writtenCase))});
    return {std::move(availability), std::move(code)};
}

// The key "widthClass=compact-userInterfaceIdiom=pad" yields one horizontal size class variation
// and one unknownValueOfVariationKind error, because "mac" is the single idiom in the table. A bad
// part does not stop the parts after it, and an empty key gives two empty lists.
Variation::Parsed Variation::variations(std::string_view key)
{
    Parsed parsed;
    for (const auto part : nonEmptyPieces(key, '-')) {
        const auto pieces = nonEmptyPieces(part, '=');
        // "widthClass=" has one piece and "a=b=c" has three, so both are errors, while
        // "widthClass==compact" passes because the empty piece is dropped.
        if (pieces.size() != 2) {
            parsed.errors.push_back(Error::unableToParseVariation(std::string(part)));
            continue;
        }
        const auto kind = variationKindFromRawValue(pieces[0]);
        if (!kind) {
            parsed.errors.push_back(Error::unknownVariationKind(std::string(pieces[0])));
            continue;
        }
        if (auto variation = variationOf(*kind, pieces[1]))
            parsed.variations.push_back(std::move(variation));
        else
            parsed.errors.push_back(Error::unknownValueOfVariationKind(*kind, std::string(pieces[1])));
    }
    return parsed;
}

// A compact width together with the mac idiom gives two entries: the availability check for iOS
// 14.0, then "traitCollection.horizontalSizeClass == .compact &&
// traitCollection.userInterfaceIdiom == .mac".
std::vector<SourceCode> Variation::groupConditions(const std::vector<std::shared_ptr<const Variation>>& variations)
{
    if (variations.empty())
        return {};
    std::vector<SourceCode> codes;
    std::vector<AvailabilitySpec> specs;
    for (const auto& variation : variations) {
        auto condition = variation->condition();
        // This moves out the code alone; the availability is still read below.
        codes.push_back(std::move(condition.code));
        if (!condition.availability)
            continue;
        for (const auto spec : condition.availability->specs()) {
            // Variations that need the same platform version add it once, in the order first met.
            if (std::find(specs.begin(), specs.end(), spec) == specs.end())
                specs.push_back(spec);
        }
    }
    std::vector<SourceCode> conditions;
    // The availability check has to come first, so that the trait comparison after it is evaluated
    // where its case exists.
    if (!specs.empty())
        conditions.push_back(Availability(std::move(specs)).encode(AvailabilityMode::block));
    conditions.push_back(joined(codes, SourceCode::expand(" && ")));
    return conditions;
}

Variation::Condition HorizontalSizeClassVariation::condition() const
{
    // The key's widthClass corresponds to the horizontal trait, and heightClass to the vertical
    // one below.
    return traitCondition("horizontalSizeClass", rawValue(sizeClass()));
}

Variation::Condition VerticalSizeClassVariation::condition() const
{
    return traitCondition("verticalSizeClass", rawValue(sizeClass()));
}

Variation::Condition DisplayGamutVariation::condition() const
{
    // Uses the case name table and not rawValue(), because the key text "sRGB" must be written as
    // .SRGB.
    return traitCondition("displayGamut", displayGamutCaseNames.rawValue(displayGamut()));
}

Variation::Condition UserInterfaceIdiomVariation::condition() const
{
    return traitCondition("userInterfaceIdiom", rawValue(idiom()), Availability({AvailabilitySpec::iOS_14_0}));
}

Variation::Condition UserInterfaceStyleVariation::condition() const
{
    return traitCondition("userInterfaceStyle", rawValue(style()));
}

}  // namespace ondrix
