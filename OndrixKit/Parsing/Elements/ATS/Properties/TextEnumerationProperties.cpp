/*
 * Three enumeration properties that differ in their word tables. Each constructor hands its text
 * to the shared base and then calls mapValue() with its own table, so the member is settled by the
 * time the object exists.
 */
#include "OndrixKit/Parsing/Elements/ATS/Properties/TextEnumerationProperties.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;
using Miss = EnumerationProperty::Miss;

constexpr std::array textAlignments = {
    Row{"left", "left"}, Row{"natural", "natural"}, Row{"right", "right"}, Row{"center", "center"},
    Row{"justified", "justified"},
};
// Two spellings can lead to one member: "tailTruncation" and "truncatingTail" both give
// "byTruncatingTail".
constexpr std::array lineBreakModes = {
    Row{"tailTruncation", "byTruncatingTail"},   Row{"truncatingTail", "byTruncatingTail"},
    Row{"wordWrap", "byWordWrapping"},           Row{"wordWrapping", "byWordWrapping"},
    Row{"characterWrap", "byCharWrapping"},      Row{"middleTruncation", "byTruncatingMiddle"},
    Row{"truncatingMiddle", "byTruncatingMiddle"}, Row{"headTruncation", "byTruncatingHead"},
    Row{"truncatingHead", "byTruncatingHead"},   Row{"clip", "byClipping"},
    Row{"clipping", "byClipping"},
};
constexpr std::array writingDirections = {
    Row{"natural", "natural"}, Row{"leftToRight", "leftToRight"}, Row{"rightToLeft", "rightToLeft"},
};

constexpr EnumerationProperty::Table textAlignmentTable{
    textAlignments, "OndrixKit/Parsing/Elements/ATS/Properties/TextAlignmentProperty", 30};
constexpr EnumerationProperty::Table lineBreakModeTable{
    lineBreakModes, "OndrixKit/Parsing/Elements/ATS/Properties/LineBreakModeProperty", 40};
// The last entry chooses how a word without a row is treated; the other two tables leave it at its
// default.
constexpr EnumerationProperty::Table writingDirectionTable{
    writingDirections, "OndrixKit/Parsing/Elements/ATS/Properties/BaseWritingDirectionProperty", 30,
    Miss::unableToInitialize};

}  // namespace

TextAlignmentProperty::TextAlignmentProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(textAlignmentTable);
}

LineBreakModeProperty::LineBreakModeProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(lineBreakModeTable);
    // Has to follow mapValue(), as it compares the mapped member and not the document word. Both
    // spellings of tail truncation therefore set the flag.
    isTailTruncation_ = enumerationValue() == "byTruncatingTail";
}

BaseWritingDirectionProperty::BaseWritingDirectionProperty(const Element& element, std::string value,
                                                           const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(writingDirectionTable);
}

}  // namespace ondrix
