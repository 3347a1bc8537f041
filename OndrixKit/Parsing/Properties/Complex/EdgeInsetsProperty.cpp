/*
 * Describes two kinds of inset tag as data for the shared number-structure base, which gets a
 * layout of type name and four sides from each constructor. Only the plain insets override the
 * type name, because it depends on the document's runtime.
 */
#include "OndrixKit/Parsing/Properties/Complex/EdgeInsetsProperty.h"

#include "OndrixKit/Parsing/Elements/Base/ElementContext.h"

namespace ondrix {

namespace {

// The sides are listed in the argument order of the UIEdgeInsets initializer, which Swift
// enforces: top, left, bottom, right.
const NumberStructureProperty::Layout edgeLayout{"UIEdgeInsets",
                                                 {{"top", "top"}, {"left", "left"}, {"bottom", "bottom"}, {"right", "right"}},
                                                 "OndrixKit/Parsing/Properties/Complex/EdgeInsetsProperty",
                                                 39,
                                                 true};
const NumberStructureProperty::Layout directionalLayout{
    "NSDirectionalEdgeInsets",
    {{"top", "top"}, {"leading", "leading"}, {"bottom", "bottom"}, {"trailing", "trailing"}},
    "OndrixKit/Parsing/Properties/Complex/DirectionalEdgeInsetsProperty",
    35,
    true};

}  // namespace

EdgeInsetsProperty::EdgeInsetsProperty(const Element& element, NodeRef node, const std::string& key,
                                       std::optional<std::string> name)
    : NumberStructureProperty(element, std::move(node), key, std::move(name), edgeLayout)
{
}

std::string EdgeInsetsProperty::structureName() const
{
    // Read from the context on each call, since the constant layout is shared by all documents and
    // can hold just one name.
    return context()->runtime() == TargetRuntime::macOS ? "NSEdgeInsets" : "UIEdgeInsets";
}

DirectionalEdgeInsetsProperty::DirectionalEdgeInsetsProperty(const Element& element, NodeRef node,
                                                             const std::string& key, std::optional<std::string> name)
    : NumberStructureProperty(element, std::move(node), key, std::move(name), directionalLayout)
{
}

}  // namespace ondrix
