#pragma once
// An element that may name the module of its custom class. The two attributes are kept for lookup and
// never become imports or code.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"

namespace ondrix {

class AttributeProperty;

class ModuleElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    const std::shared_ptr<AttributeProperty>& customModule() const { return customModule_; }
    void setCustomModule(std::shared_ptr<AttributeProperty> property) { customModule_ = std::move(property); }
    const std::shared_ptr<AttributeProperty>& customModuleProvider() const { return customModuleProvider_; }
    void setCustomModuleProvider(std::shared_ptr<AttributeProperty> property)
    {
        customModuleProvider_ = std::move(property);
    }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

private:
    std::shared_ptr<AttributeProperty> customModule_;
    std::shared_ptr<AttributeProperty> customModuleProvider_;
};

}  // namespace ondrix
