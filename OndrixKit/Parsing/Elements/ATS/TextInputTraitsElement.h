#pragma once
// The "textInputTraits" child of UIKit text fields, text views and search bars: keyboard and input
// settings, each an assignment on the owner. The owner hands the element its own variable before it is
// encoded, or marks it isRoot when the owner is the generated class.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

class TextInputTraitsElement : public EncodableElement {
public:
    // One class per setting, so that an error names the setting's own class.
    class AutocapitalizationTypeProperty;
    class AutocorrectionTypeProperty;
    class SmartQuotesTypeProperty;
    class SmartDashesTypeProperty;
    class SmartInsertDeleteTypeProperty;
    class SpellCheckingTypeProperty;
    class KeyboardAppearanceProperty;
    class ReturnKeyTypeProperty;
    class KeyboardTypeProperty;
    class TextContentTypeProperty;

    using EncodableElement::EncodableElement;

    // Owners call it before they are encoded: the statements are written on the owner's variable, by its
    // name or by the text of its expression.
    void setOwnerVariable(const Variable& owner) { setVariable(Variable::value(owner.text())); }

    // The traits' attributes and "key"; nothing else.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

// The element's rows map each word after the property is made.
class TextInputTraitsElement::AutocapitalizationTypeProperty : public EnumerationProperty {
public:
    using EnumerationProperty::EnumerationProperty;
};
class TextInputTraitsElement::AutocorrectionTypeProperty : public EnumerationProperty {
public:
    using EnumerationProperty::EnumerationProperty;
};
class TextInputTraitsElement::SmartQuotesTypeProperty : public EnumerationProperty {
public:
    using EnumerationProperty::EnumerationProperty;
};
class TextInputTraitsElement::SmartDashesTypeProperty : public EnumerationProperty {
public:
    using EnumerationProperty::EnumerationProperty;
};
class TextInputTraitsElement::SmartInsertDeleteTypeProperty : public EnumerationProperty {
public:
    using EnumerationProperty::EnumerationProperty;
};
class TextInputTraitsElement::SpellCheckingTypeProperty : public EnumerationProperty {
public:
    using EnumerationProperty::EnumerationProperty;
};
class TextInputTraitsElement::KeyboardAppearanceProperty : public EnumerationProperty {
public:
    using EnumerationProperty::EnumerationProperty;
};
class TextInputTraitsElement::ReturnKeyTypeProperty : public EnumerationProperty {
public:
    using EnumerationProperty::EnumerationProperty;
};
class TextInputTraitsElement::KeyboardTypeProperty : public EnumerationProperty {
public:
    using EnumerationProperty::EnumerationProperty;
};
class TextInputTraitsElement::TextContentTypeProperty : public EnumerationProperty {
public:
    using EnumerationProperty::EnumerationProperty;
};

}  // namespace ondrix
