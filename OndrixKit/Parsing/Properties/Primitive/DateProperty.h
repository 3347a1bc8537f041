#pragma once
// A keyed "date" child: a date from its interval since the reference date, or the current date.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

namespace ondrix {

class DateProperty : public KeyedElementProperty {
public:
    using KeyedElementProperty::KeyedElementProperty;

    const std::string& timeIntervalSinceReferenceDate() const { return timeIntervalSinceReferenceDate_; }
    void setTimeIntervalSinceReferenceDate(std::string interval) { timeIntervalSinceReferenceDate_ = std::move(interval); }
    // Set by the owner; the value is then "Date()".
    bool shouldUseCurrentDate() const { return shouldUseCurrentDate_; }
    void setShouldUseCurrentDate(bool value) { shouldUseCurrentDate_ = value; }

    bool processAttribute(const AttributeType& attribute, const std::string& value) override;
    SourceCode value(const EncodingContext& context) override;

private:
    std::string timeIntervalSinceReferenceDate_;
    bool shouldUseCurrentDate_ = false;
};

}  // namespace ondrix
