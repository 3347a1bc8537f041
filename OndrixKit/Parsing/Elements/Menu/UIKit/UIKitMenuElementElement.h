#pragma once
// The base of the UIKit menu elements, menus and commands alike: the title, which only their creation
// call writes.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"

#include <vector>

namespace ondrix {

class UIKitMenuElementElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    const std::shared_ptr<StringProperty>& title() const { return title_; }
    void setTitle(std::shared_ptr<StringProperty> title) { title_ = std::move(title); }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

protected:
    // The type word "MenuElement" and the class "UIMenuElement"; subclasses name their own after it.
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> title_;
};

// "label: value", the label an argumentLabel token.
SourceCode labelledArgument(std::string label, const SourceCode& value);
// "label: [a, b]" with the variables of the elements as variableName tokens.
SourceCode variablesArgument(std::string label, const std::vector<std::shared_ptr<Element>>& elements);
// "Class(arguments)" on the initializer's custom class, or else its framework class.
SourceIdentityPtr creationCall(const ObjectInitializer& initializer, const std::vector<SourceCode>& arguments);

}  // namespace ondrix
