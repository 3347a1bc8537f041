/*
 * Reads a date picker and its cell, whose settings are marked to be written on the picker. The
 * picker adopts the cell, and the cell looks up attributes and keyed children in two tables,
 * leaving the rest to CellElement. The useCurrentDate and date properties are also remembered as
 * they are read, because didProcess has to combine them.
 */
#include "OndrixKit/Parsing/Elements/Controls/AKDatePickerElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/DateProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::string_view cellFile = "OndrixKit/Parsing/Elements/Controls/DatePickerCellElement";

constexpr std::array styles = {Row{"textField", "textField"}, Row{"clockAndCalendar", "clockAndCalendar"}};
constexpr EnumerationProperty::Table styleTable{styles, cellFile, 40,
                                                EnumerationProperty::Miss::unableToEncodeEnumeration};
// A mode other than "range" has no row and falls under the miss case that the table names.
constexpr std::array modes = {Row{"range", "range"}};
constexpr EnumerationProperty::Table modeTable{modes, cellFile, 50, EnumerationProperty::Miss::unableToEncodeEnumeration};

constexpr TraitEdits control{.setsControl = true};

// useCurrentDate gives no line of its own, since its row clears the encodable trait; its value
// acts through the date in didProcess.
constexpr AttributeRow attributes[] = {
    {"useCurrentDate", attributeOf<BoolProperty>, {}, {.clearsEncodable = true}},
    {"drawsBackground", attributeOf<BoolProperty>, {}, control},
    {"datePickerStyle", attributeOf<EnumerationProperty>, {}, control, &styleTable},
    {"datePickerMode", attributeOf<EnumerationProperty>, {}, control, &modeTable},
};

// A row matches on tag and key together, which tells the two colors and the three dates apart.
// Only the date keyed "date" changes its name, to dateValue.
constexpr KeyedRow keyedChildren[] = {
    {"color", "textColor", keyedOf<ColorProperty>, {}, control},
    {"color", "backgroundColor", keyedOf<ColorProperty>, {}, control},
    {"date", "maxDate", keyedOf<DateProperty>, {}, control},
    {"date", "minDate", keyedOf<DateProperty>, {}, control},
    {"date", "date", keyedOf<DateProperty>, "dateValue", control},
    {"datePickerElements", "datePickerElements", keyedOf<DatePickerCellElement::DatePickerElementsProperty>, {},
     control},
};

}  // namespace

std::shared_ptr<Element> AK::DatePickerElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "datePickerCell")
        return adopt(makeElement<DatePickerCellElement>(node, context()));
    return AKControlElement::elementForNode(node);
}

bool DatePickerCellElement::DatePickerElementsProperty::processAttribute(const AttributeType& attribute,
                                                                         const std::string& value)
{
    const std::pair<std::string_view, std::optional<bool>*> flags[] = {
        {"month", &month_}, {"year", &year_}, {"day", &day_}, {"second", &second_}, {"minute", &minute_},
        {"hour", &hour_},
    };
    // A part that matches is stored and ends the search; other attributes go on to the base class.
    for (const auto& [name, flag] : flags) {
        if (attribute.attributeName() == name) {
            *flag = isYes(value);
            return true;
        }
    }
    return KeyedElementProperty::processAttribute(attribute, value);
}

SourceCode DatePickerCellElement::DatePickerElementsProperty::value(const EncodingContext&)
{
    // A part that was never given counts the same as one given as NO.
    const auto isSet = [](const std::optional<bool>& flag) { return flag.value_or(false); };
    std::vector<SourceCode> cases;
    // Year and month must both be set, and the day only refines them; hour, minute and second work
    // the same way below. With year, month, day, hour and minute set, the result is
    // [.yearMonthDay, .hourMinute]. A day alone adds no case, and with no cases the result is [].
    if (isSet(year_) && isSet(month_))
        cases.push_back(SourceCode::enumerationValue(isSet(day_) ? "yearMonthDay" : "yearMonth"));
    if (isSet(hour_) && isSet(minute_))
        cases.push_back(SourceCode::enumerationValue(isSet(second_) ? "hourMinuteSecond" : "hourMinute"));
    return SourceCode::leftSquareBracket() + joined(cases, SourceCode::comma() + SourceCode::space()) +
           SourceCode::rightSquareBracket();
}

std::shared_ptr<Property> DatePickerCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                      const std::string& value)
{
    auto property = propertyFromTable(attributes, *this, attribute, value);
    if (!property)
        return CellElement::propertyForAttribute(attribute, value);
    // The row for this name makes a BoolProperty, which is what the static cast relies on.
    if (attribute.attributeName() == "useCurrentDate")
        useCurrentDate_ = std::static_pointer_cast<BoolProperty>(property);
    return property;
}

std::shared_ptr<Property> DatePickerCellElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    auto property = propertyFromTable(keyedChildren, *this, node, key);
    if (!property)
        return CellElement::propertyForKeyedNode(node, key);
    // The key is tested as well because maxDate and minDate share the "date" tag and must not
    // replace the remembered date.
    if (node->tag().name() == "date" && key == "date")
        date_ = std::static_pointer_cast<DateProperty>(property);
    return property;
}

void DatePickerCellElement::didProcess()
{
    CellElement::didProcess();
    // A missing useCurrentDate and one that is NO both pass false; without a date child there is
    // nothing to set.
    if (date_)
        date_->setShouldUseCurrentDate(useCurrentDate_ && useCurrentDate_->boolValue());
}

}  // namespace ondrix
