/*
 * Supplies the field table that makes the shared structure code read and write an offset; reading,
 * error reporting and encoding all happen in the base class.
 */
#include "OndrixKit/Parsing/Properties/Complex/OffsetProperty.h"

namespace ondrix {

namespace {

// The final true makes a tag lacking either attribute record an error during validation.
const NumberStructureProperty::Layout offsetLayout{"UIOffset",
                                                   {{"horizontal", "horizontal"}, {"vertical", "vertical"}},
                                                   "OndrixKit/Parsing/Properties/Complex/OffsetProperty",
                                                   33,
                                                   true};

}  // namespace

OffsetProperty::OffsetProperty(const Element& element, NodeRef node, const std::string& key,
                               std::optional<std::string> name)
    : NumberStructureProperty(element, std::move(node), key, std::move(name), offsetLayout)
{
}

}  // namespace ondrix
