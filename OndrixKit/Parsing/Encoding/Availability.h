#pragma once
// Minimum platform versions of a statement, written as "#available(…, *)" or "@available(…, *)",
// and the code unit that puts its lines inside such a check.

#include "OndrixKit/Parsing/Encoding/CodeUnit.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ondrix {

enum class AvailabilitySpec { iOS_13_4, iOS_14_0, iOS_15_0, macOS_10_10_3, macOS_10_15, macOS_11_0, macOS_12_0 };

// "iOS 13.4", …, "macOS 10.10.3", …, "macOS 12.0".
std::string_view rawValue(AvailabilitySpec version);
std::optional<AvailabilitySpec> availabilitySpecFromRawValue(std::string_view rawValue);

enum class AvailabilityMode { block = 0, attribute = 1 };

class Availability {
public:
    explicit Availability(std::vector<AvailabilitySpec> specs) : specs_(std::move(specs)) {}
    virtual ~Availability() = default;

    const std::vector<AvailabilitySpec>& specs() const { return specs_; }
    virtual SourceCode encode(AvailabilityMode mode) const;

private:
    std::vector<AvailabilitySpec> specs_;
};

using AvailabilityPtr = std::shared_ptr<const Availability>;

class AvailabilityCodeUnit : public CodeUnit {
public:
    AvailabilityCodeUnit(SourceIdentityPtr identity, AvailabilityPtr availability)
        : CodeUnit(std::move(identity)), availability_(std::move(availability)) {}
    AvailabilityCodeUnit(std::vector<SourceIdentityPtr> identities, AvailabilityPtr availability)
        : CodeUnit(std::move(identities)), availability_(std::move(availability)) {}

    const AvailabilityPtr& availability() const { return availability_; }

    // "if #available(…, *) {", the unit's lines indented by one level, "}".
    std::vector<SourceIdentityPtr> codeInContext(const EncodingContext& context) const override;
    CodeUnitPtr prepending(const SourceCode& prefix) const override;
    CodeUnitPtr appending(const SourceCode& suffix) const override;

private:
    AvailabilityPtr availability_;
};

}  // namespace ondrix
