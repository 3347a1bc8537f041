/*
 * Appends labelled segments and turns the control's tracking, distribution and style values into
 * readable names through lookup tables.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SegmentedControl.h"

#include <map>

namespace qo {

void SegmentedControl::appendSegment(const std::string& label)
{
    // The count before growing is the new segment's index: with 3 segments the label goes to index
    // 3 and the count becomes 4.
    long segment = segmentCount();
    setSegmentCount(segment + 1);
    setLabel(label, segment);
}

namespace {

std::string named(const std::map<long, const char*>& names, long rawValue)
{
    // A value missing from the table gives a fallback text instead of failing.
    auto found = names.find(rawValue);
    return found == names.end() ? "Unknown" : found->second;
}

}  // namespace

std::string description(NSSegmentedControl::SwitchTracking mode)
{
    static const std::map<long, const char*> names = {
        {0, "selectOne"}, {1, "selectAny"}, {2, "momentary"}, {3, "momentaryAccelerator"}};
    return named(names, long(mode));
}

std::string description(NSSegmentedControl::Distribution distribution)
{
    static const std::map<long, const char*> names = {
        {0, "fit"}, {1, "fill"}, {2, "fillEqually"}, {3, "fillProportionally"}};
    return named(names, long(distribution));
}

std::string description(NSSegmentedControl::Style style)
{
    // The raw values skip 7, so 7 reads as "Unknown".
    static const std::map<long, const char*> names = {
        {0, "automatic"},      {1, "rounded"},  {2, "texturedRounded"}, {3, "roundRect"},
        {4, "texturedSquare"}, {5, "capsule"},  {6, "smallSquare"},     {8, "separated"}};
    return named(names, long(style));
}

}  // namespace qo
