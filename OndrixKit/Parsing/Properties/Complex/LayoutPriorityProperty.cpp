/*
 * Converts a priority attribute's text into code, first by looking for a named level and then by
 * wrapping the number in the runtime's priority type. Empty code means the priority could not be
 * written, and callers have to check for it.
 */
#include "OndrixKit/Parsing/Properties/Complex/LayoutPriorityProperty.h"

#include "OndrixKit/Parsing/Elements/Base/ElementContext.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"

#include <array>
#include <optional>

namespace ondrix {

namespace {

constexpr const char* priorityFile = "OndrixKit/Parsing/Properties/Complex/LayoutPriorityProperty";

struct StandardLevel {
    std::string_view value;
    std::string_view member;
};

// Compared as texts: 1000.0 is not the named level.
constexpr std::array<StandardLevel, 4> standardLevels{{
    {"1000", "required"},
    {"750", "defaultHigh"},
    {"250", "defaultLow"},
    {"50", "fittingSizeLevel"},
}};

std::optional<std::string> priorityType(TargetRuntime runtime)
{
    switch (runtime) {
    case TargetRuntime::iOS:
    case TargetRuntime::tvOS: return "UILayoutPriority";
    case TargetRuntime::macOS: return "NSLayoutConstraint.Priority";
    // No priority type is offered here, which makes priorityCode record an error for any value
    // that is not a named level.
    case TargetRuntime::wOS: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

SourceCode LayoutPriorityProperty::priorityCode()
{
    const std::string& text = value();
    // Named levels come before the runtime check, so "750" gives .defaultHigh on every runtime,
    // while "751" on iOS gives UILayoutPriority(rawValue: 751).
    for (const auto& level : standardLevels) {
        if (text == level.value)
            return SourceCode::enumerationValue(std::string(level.member));
    }
    const auto type = priorityType(context()->runtime());
    if (!type) {
        addEncodingErrorOnce(*this, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), text}, priorityFile, 52);
        return SourceCode::empty();
    }
    const auto number = numberCode(*this, text, priorityFile, 52);
    // A refused number must empty the whole expression, otherwise an initializer without its
    // argument would be written.
    if (number.isEmpty())
        return SourceCode::empty();
    return SourceCode::expand("[*]([*]: [*])",
                              {SourceCode::systemClassName(*type), SourceCode::argumentLabel("rawValue"), number});
}

SourceCode LayoutPriorityProperty::value(const EncodingContext&)
{
    return priorityCode();
}

}  // namespace ondrix
