/*
 * Reads a tag's flags into a vector of booleans and writes the set ones as a Swift option set. A
 * static member table drives each kind: flags_ runs parallel to its names, while writingOrder
 * decides the output order. Validation accepts the names through acceptedKeys(), didValidate()
 * then fills the flags from the node, and value() picks the written form by style. Before
 * didValidate() all flags are false.
 */
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"

#include "OndrixKit/Parsing/Properties/Primitive/StructureValue.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include <algorithm>

namespace ondrix {

namespace {

using Style = FlagSetProperty::Style;

// The properties keep a reference to these tables and do not copy them, so a table has to outlive
// its properties; namespace scope gives it that lifetime.
const FlagSetProperty::Members dataDetectorTypes{
    {"phoneNumber", "link", "address", "calendarEvent", "shipmentTrackingNumber", "flightNumber", "lookupSuggestion"},
    {"phoneNumber", "link", "address", "calendarEvent", "shipmentTrackingNumber", "flightNumber", "lookupSuggestion"},
    Style::allSingleOrList,
    true};
const FlagSetProperty::Members modifierFlags{
    {"option", "command", "shift", "control"}, {"option", "command", "shift", "control"}, Style::list, true};
// The two orders differ on purpose of output: with right and bottom set, the flags are at indexes
// 2 and 3, yet the value lists bottom before right.
const FlagSetProperty::Members rectEdges{
    {"left", "top", "right", "bottom"}, {"top", "left", "bottom", "right"}, Style::allSingleOrList, false};
const FlagSetProperty::Members extendedEdges{{"top", "bottom"}, {"top", "bottom"}, Style::firstOrEmptyList, false};

}  // namespace

FlagSetProperty::FlagSetProperty(const Element& element, NodeRef node, const std::string& key,
                                 std::optional<std::string> name, const Members& members)
    : KeyedElementProperty(element, std::move(node), key, std::move(name)),
      members_(members),
      flags_(members.names.size(), false)
{
}

std::size_t FlagSetProperty::indexOf(std::string_view member) const
{
    // A name that is not a member gives names.size(), which callers must test before indexing.
    return std::ranges::find(members_.names, member) - members_.names.begin();
}

std::string_view FlagSetProperty::caseNameOf(std::string_view member) const
{
    const auto index = indexOf(member);
    // With an empty caseNames, every index is out of range and the member's own name is used. A
    // filled list must match names position by position.
    return index < members_.caseNames.size() ? members_.caseNames[index] : member;
}

bool FlagSetProperty::contains(std::string_view member) const
{
    const auto index = indexOf(member);
    return index < flags_.size() && flags_[index];
}

void FlagSetProperty::setContains(std::string_view member, bool isSet)
{
    const auto index = indexOf(member);
    // Unknown names are ignored. Only the flag changes; the encodable trait stays as didValidate()
    // left it.
    if (index < flags_.size())
        flags_[index] = isSet;
}

bool FlagSetProperty::isEmpty() const
{
    return std::ranges::none_of(flags_, [](bool flag) { return flag; });
}

std::vector<AttributeType> FlagSetProperty::acceptedKeys() const
{
    // The inherited processAttribute() takes only "key", so without this list each flag attribute
    // would be reported as unknown.
    return {members_.names.begin(), members_.names.end()};
}

void FlagSetProperty::didValidate()
{
    KeyedElementProperty::didValidate();
    for (std::size_t i = 0; i < flags_.size(); ++i) {
        // A missing attribute gives null and counts as not set, the same as a text other than yes.
        const std::string_view* text = node()->attributes().find(members_.names[i]);
        flags_[i] = text && isYes(*text);
    }
    // This has to follow the loop, since before it the set is still empty and the statement would
    // be dropped each time.
    if (members_.isSilentWhenEmpty && isEmpty())
        clearTrait(*this, PropertyTraits::isEncodableProperty);
}

SourceCode FlagSetProperty::value(const EncodingContext&)
{
    std::vector<std::string> set;
    for (const auto member : members_.writingOrder) {
        if (contains(member))
            set.emplace_back(caseNameOf(member));
    }
    switch (members_.style) {
    case Style::allSingleOrList:
        // The comparison works only if writingOrder names each member exactly once. For the rect
        // edges, four set members give "all", one gives that case alone, and two or three give a
        // list.
        if (set.size() == flags_.size())
            return SourceCode::enumerationValue("all");
        if (set.size() == 1)
            return SourceCode::enumerationValue(set.front());
        return enumerationList(set);
    case Style::list:
        return enumerationList(set);
    case Style::firstOrEmptyList:
        // The writing order acts as precedence: with top and bottom both set, the extended edges
        // give top alone.
        if (!set.empty())
            return SourceCode::enumerationValue(set.front());
        return enumerationList({});
    }
    return enumerationList(set);
}

DataDetectorTypeProperty::DataDetectorTypeProperty(const Element& element, NodeRef node, const std::string& key,
                                                   std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), dataDetectorTypes)
{
}

KeyEquivalentModifierMaskProperty::KeyEquivalentModifierMaskProperty(const Element& element, NodeRef node,
                                                                     const std::string& key,
                                                                     std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), modifierFlags)
{
}

RectEdgeProperty::RectEdgeProperty(const Element& element, NodeRef node, const std::string& key,
                                   std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), rectEdges)
{
}

ExtendedEdgeProperty::ExtendedEdgeProperty(const Element& element, NodeRef node, const std::string& key,
                                           std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), extendedEdges)
{
}

}  // namespace ondrix
