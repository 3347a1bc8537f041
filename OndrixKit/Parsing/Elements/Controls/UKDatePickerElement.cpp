/*
 * Reads a UIKit date picker: its mode and intervals from attributes, its dates and locale from
 * keyed child nodes. Each kind has a table that is tried before the shared lookup. The locale is
 * the special case: it takes its identifier during validation, and later builds a Locale
 * expression from it.
 */
#include "OndrixKit/Parsing/Elements/Controls/UKDatePickerElement.h"

#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Encoding/FallbackUnits.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/DateProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"

namespace ondrix::UK {

namespace {

constexpr std::string_view datePickerFile = "OndrixKit/Parsing/Elements/Controls/UK/DatePickerElement";

constexpr EnumerationProperty::Row modes[] = {
    {"time", "time"}, {"date", "date"}, {"dateAndTime", "dateAndTime"}, {"countDownTimer", "countDownTimer"}};

// "useCurrentDate" is accepted and parsed but yields no line.
constexpr AttributeRow datePickerRows[] = {
    {"datePickerMode", attributeOf<DatePickerElement::DatePickerModeProperty>},
    {"minuteInterval", attributeOf<IntProperty>},
    {"countDownDuration", attributeOf<IntProperty>},
    {"useCurrentDate", attributeOf<BoolProperty>, {}, {.clearsEncodable = true}},
};

// The three "date" rows share a tag and are told apart by key, so a "date" node with the key
// "maximumDate" becomes the maximumDate property.
constexpr KeyedRow datePickerKeyedRows[] = {
    {"date", "minimumDate", keyedOf<DateProperty>},
    {"date", "maximumDate", keyedOf<DateProperty>},
    {"date", "date", keyedOf<DateProperty>},
    {"locale", "locale", keyedOf<DatePickerElement::LocaleProperty>},
};

}  // namespace

DatePickerElement::DatePickerModeProperty::DatePickerModeProperty(const Element& element, std::string value,
                                                                  const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // Mapping happens during construction, so the property never exists with an unmapped mode.
    mapValue({modes, datePickerFile, __LINE__});
}

std::vector<AttributeType> DatePickerElement::LocaleProperty::acceptedKeys() const
{
    // Names the one attribute that this node is expected to hold.
    return {AttributeType("localeIdentifier")};
}

void DatePickerElement::LocaleProperty::didValidate()
{
    KeyedElementProperty::didValidate();
    if (const std::string_view* identifier = node()->attributes().find("localeIdentifier")) {
        // Copies the text, so the property owns its identifier.
        localeIdentifier_ = *identifier;
        return;
    }
    // The identifier stays empty here; the error is recorded and processing goes on.
    addProcessingError(OndrixError::Kind::MissedAttribute{AttributeType("localeIdentifier"), node()},
                       std::string(datePickerFile), __LINE__);
}

SourceCode DatePickerElement::LocaleProperty::value(const EncodingContext&)
{
    // The outer pattern takes the class name and the labelled argument: "en_US" gives
    // Locale(identifier: "en_US").
    return SourceCode::expand("[*]([*])", {SourceCode::systemClassName("Locale"),
                                           SourceCode::methodParameter("identifier",
                                                                       SourceCode::stringValue(localeIdentifier_))});
}

std::vector<CodeUnitPtr> DatePickerElement::LocaleProperty::codeUnits(const EncodingContext& context)
{
    // Tests whether the attribute is present, not whether it has text, so an empty identifier
    // takes this path too. Without the attribute the base decides what is written.
    if (node()->attributes().find("localeIdentifier"))
        return fallbackUnits(KeyedElementProperty::codeUnits(context));
    return KeyedElementProperty::codeUnits(context);
}

std::shared_ptr<Property> DatePickerElement::propertyForAttribute(const AttributeType& attribute,
                                                                const std::string& value)
{
    if (auto property = propertyFromTable(datePickerRows, *this, attribute, value))
        return property;
    return UKControlElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> DatePickerElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(datePickerKeyedRows, *this, node, key))
        return property;
    // Keys outside the table go straight to the shared keyed property maker.
    return makeKeyedProperty(node, key, *this);
}

}  // namespace ondrix::UK
