/*
 * Looks up an attribute or child tag in a table supplied by the caller and builds what the
 * matching row asks for, the first match winning and null meaning that no row matches.
 */
#include "OndrixKit/Parsing/Elements/Document/KeptNames.h"

#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

namespace {

std::shared_ptr<AttributeProperty> propertyOfForm(KeptForm form, const Element& element,
                                                  const AttributeType& attribute, const std::string& value)
{
    switch (form) {
    case KeptForm::nonEncodable:
        return std::make_shared<NonEncodableAttributeProperty>(element, value, attribute);
    case KeptForm::string:
        return std::make_shared<StringProperty>(element, value, attribute);
    case KeptForm::attribute:
    case KeptForm::encodableAttribute:
        break;
    }
    // Both plain forms share this class; keptAttributeProperty makes the difference between them
    // afterwards.
    return std::make_shared<AttributeProperty>(element, value, attribute);
}

}  // namespace

std::shared_ptr<Property> keptAttributeProperty(std::span<const KeptAttributeRow> rows, const Element& element,
                                                const AttributeType& attribute, const std::string& value)
{
    for (const KeptAttributeRow& row : rows) {
        if (row.name != attribute.attributeName())
            continue;
        auto property = propertyOfForm(row.form, element, attribute, value);
        // A row {"key", KeptForm::attribute} gives an AttributeProperty that loses its encodable
        // trait here, while encodableAttribute keeps it. The nonEncodable form is left out because
        // its class already starts without traits. A new form must be considered both here and in
        // propertyOfForm.
        if (row.form == KeptForm::attribute || row.form == KeptForm::string)
            clearTrait(*property, PropertyTraits::isEncodableProperty);
        return property;
    }
    return nullptr;
}

std::shared_ptr<Element> keptChildElement(std::span<const KeptChildRow> rows, const Element::NodeRef& node,
                                          const Element::ContextRef& context)
{
    const std::string& tag = node->tag().name();
    for (const KeptChildRow& row : rows) {
        // Tags are compared exactly, including case, so "plugin" does not match a "plugIn" row.
        if (row.tag == tag)
            return row.make(node, context);
    }
    return nullptr;
}

}  // namespace ondrix
