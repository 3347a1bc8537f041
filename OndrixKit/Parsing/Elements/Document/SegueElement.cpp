#include "OndrixKit/Parsing/Elements/Document/SegueElement.h"

#include "OndrixKit/Parsing/Elements/Base/NilElement.h"
#include "OndrixKit/Parsing/Elements/Document/KeptNames.h"

namespace ondrix {

namespace {

constexpr KeptAttributeRow segueAttributes[] = {
    {"customClass", KeptForm::encodableAttribute},
    {"destination", KeptForm::string},
    {"identifier", KeptForm::string},
    {"id", KeptForm::string},
    {"key", KeptForm::nonEncodable},
    {"kind", KeptForm::nonEncodable},
    {"relationship", KeptForm::nonEncodable},
    {"modalPresentationStyle", KeptForm::nonEncodable},
    {"modalTransitionStyle", KeptForm::nonEncodable},
    {"destinationCreationSelector", KeptForm::nonEncodable},
    {"unwindAction", KeptForm::nonEncodable},
    {"popoverAnchorView", KeptForm::nonEncodable},
    {"splitViewControllerTargetIndex", KeptForm::nonEncodable},
    {"inheritsFrom", KeptForm::nonEncodable},
};

constexpr KeptChildRow segueChildren[] = {
    {"nil", makeElementOf<NilElement>},
    {"popoverArrowDirection", makeElementOf<PopoverArrowDirectionElement>},
    {"segue", makeElementOf<SegueElement>},
};

constexpr KeptAttributeRow arrowAttributes[] = {
    {"key", KeptForm::nonEncodable},   {"up", KeptForm::nonEncodable},   {"down", KeptForm::nonEncodable},
    {"right", KeptForm::nonEncodable}, {"left", KeptForm::nonEncodable},
};

}  // namespace

std::shared_ptr<Property> SegueElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto kept = keptAttributeProperty(segueAttributes, *this, attribute, value))
        return kept;
    return ModuleElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> SegueElement::elementForNode(const NodeRef& node)
{
    return keptChildElement(segueChildren, node, context());
}

std::shared_ptr<Property> PopoverArrowDirectionElement::propertyForAttribute(const AttributeType& attribute,
                                                                             const std::string& value)
{
    return keptAttributeProperty(arrowAttributes, *this, attribute, value);
}

}  // namespace ondrix
