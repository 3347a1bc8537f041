#pragma once
// The AppKit combo box: a text field whose cell adds the combo-box settings and the list of items,
// written as one addItems(withObjectValues:) call on the box.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AKTextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/TextFieldCellElement.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"

#include <vector>

namespace ondrix {

class ComboBoxElement : public AK::TextFieldElement {
public:
    using AK::TextFieldElement::TextFieldElement;

    std::string systemClassName() const override { return "NSComboBox"; }
    std::string defaultTypeID() const override { return "ComboBox"; }

    // Adopts a "comboBoxCell" child; a plain "textFieldCell" is adopted as a text field's.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

class ComboBoxCellElement : public TextFieldCellElement {
public:
    // An "objectValues" list: one item per "string" child, in document order.
    class ObjectValuesElement : public TransientPropertyElement {
    public:
        using TransientPropertyElement::TransientPropertyElement;

        const std::vector<std::shared_ptr<NonEncodableElement>>& values() const { return values_; }

        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
        // addItems(withObjectValues: [...]) with the items that have text, even when none has.
        std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

    private:
        std::vector<std::shared_ptr<NonEncodableElement>> values_;
    };

    using TextFieldCellElement::TextFieldCellElement;

    std::string systemClassName() const override { return "NSComboBoxCell"; }
    std::string defaultTypeID() const override { return "ComboBoxCell"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

}  // namespace ondrix
