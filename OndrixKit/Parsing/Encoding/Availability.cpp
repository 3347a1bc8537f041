/*
 * Writes platform version checks and wraps the lines of a code unit in them. The unit stores its
 * lines without the check and adds it when codeInContext is called, so prefixes and suffixes can
 * still be applied to the bare lines.
 */
#include "OndrixKit/Parsing/Encoding/Availability.h"

#include "OndrixKit/Parsing/Encoding/EncodingContext.h"
#include "OndrixKit/Parsing/Encoding/RawValueTable.h"

namespace ondrix {
namespace {
// Listed in the order of the AvailabilitySpec enumerators; a new version goes in the same place in
// both.
constexpr RawValueTable<AvailabilitySpec, 7> specRawValues = {
    {"iOS 13.4", "iOS 14.0", "iOS 15.0", "macOS 10.10.3", "macOS 10.15", "macOS 11.0", "macOS 12.0"}};
}  // namespace

std::string_view rawValue(AvailabilitySpec version) { return specRawValues.rawValue(version); }

std::optional<AvailabilitySpec> availabilitySpecFromRawValue(std::string_view rawValue) {
    return specRawValues.fromRawValue(rawValue);
}

// For iOS_14_0 and macOS_11_0 in block mode this gives #available(iOS 14.0, macOS 11.0, *).
SourceCode Availability::encode(AvailabilityMode mode) const {
    std::vector<SourceCode> versions;
    for (const auto version : specs_) versions.push_back(SourceCode::keyword(std::string(rawValue(version))));
    const auto keyword = SourceCode::keyword(mode == AvailabilityMode::block ? "#available" : "@available");
    return SourceCode::expand("[*]([*], *)", {keyword, joined(versions, SourceCode::comma() + SourceCode::space())});
}

std::vector<SourceIdentityPtr> AvailabilityCodeUnit::codeInContext(const EncodingContext& context) const {
    std::vector<SourceIdentityPtr> lines;
    lines.push_back(SourceIdentity::make("", SourceCode::expand("if [*] {", {availability_->encode(AvailabilityMode::block)})));
    for (auto& line : prefixedIdentities(SourceCode::whitespace(context.indent()))) lines.push_back(std::move(line));
    lines.push_back(SourceIdentity::make("", SourceCode::expand("}")));
    return lines;
}

// Returns a new unit with the same check; the prefix goes on the inner lines, not on the if line
// or the brace.
CodeUnitPtr AvailabilityCodeUnit::prepending(const SourceCode& prefix) const {
    return std::make_shared<AvailabilityCodeUnit>(prefixedIdentities(prefix), availability_);
}

CodeUnitPtr AvailabilityCodeUnit::appending(const SourceCode& suffix) const {
    return std::make_shared<AvailabilityCodeUnit>(suffixedIdentities(suffix), availability_);
}

}  // namespace ondrix
