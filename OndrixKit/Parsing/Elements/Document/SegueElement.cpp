/*
 * Reads a segue and its popover arrow directions by table lookup. Attributes go through a fixed
 * list first and then to ModuleElement, while children are taken from a second list alone. Since a
 * segue may contain segues, SegueElement appears in its own child table and reading recurses.
 */
#include "OndrixKit/Parsing/Elements/Document/SegueElement.h"

#include "OndrixKit/Parsing/Elements/Document/KeptNames.h"
#include "OndrixKit/Parsing/Properties/Base/NilElement.h"

namespace ondrix {

namespace {

constexpr AttributeRow segueAttributes[] = {
    {"customClass", attributeOf<AttributeProperty>},
    keptStringRow("destination"),
    keptStringRow("identifier"),
    keptStringRow("id"),
    nonEncodableRow("key"),
    nonEncodableRow("kind"),
    nonEncodableRow("relationship"),
    nonEncodableRow("modalPresentationStyle"),
    nonEncodableRow("modalTransitionStyle"),
    nonEncodableRow("destinationCreationSelector"),
    nonEncodableRow("unwindAction"),
    nonEncodableRow("popoverAnchorView"),
    nonEncodableRow("splitViewControllerTargetIndex"),
    nonEncodableRow("inheritsFrom"),
};

constexpr ChildRow segueChildren[] = {
    {"nil", makeElementOf<NilElement>},
    {"popoverArrowDirection", makeElementOf<PopoverArrowDirectionElement>},
    {"segue", makeElementOf<SegueElement>},
};

constexpr AttributeRow arrowAttributes[] = {
    nonEncodableRow("key"),   nonEncodableRow("up"),   nonEncodableRow("down"),
    nonEncodableRow("right"), nonEncodableRow("left"),
};

}  // namespace

std::shared_ptr<Property> SegueElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto kept = propertyFromTable(segueAttributes, *this, attribute, value))
        return kept;
    // Reached only by attributes missing from the table; a listed one such as "customClass" is
    // settled before ModuleElement sees it.
    return ModuleElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> SegueElement::elementForNode(const NodeRef& node)
{
    return elementFromTable(segueChildren, node, context());
}

std::shared_ptr<Property> PopoverArrowDirectionElement::propertyForAttribute(const AttributeType& attribute,
                                                                             const std::string& value)
{
    // There is no fallback to a base class here, so an attribute outside the five rows ends with
    // the failed lookup.
    return propertyFromTable(arrowAttributes, *this, attribute, value);
}

}  // namespace ondrix
