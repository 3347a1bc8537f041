#pragma once
// The "application" object of a storyboard: it owns the main menu, which becomes a file of its own.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

namespace ondrix {

class AppKitMenuElement;

class ApplicationElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    const std::shared_ptr<AppKitMenuElement>& menu() const { return menu_; }
    void setMenu(std::shared_ptr<AppKitMenuElement> menu) { menu_ = std::move(menu); }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

private:
    std::shared_ptr<AppKitMenuElement> menu_;
};

}  // namespace ondrix
