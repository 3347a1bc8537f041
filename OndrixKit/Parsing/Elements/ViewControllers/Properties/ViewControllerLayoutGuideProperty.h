#pragma once
// A "viewControllerLayoutGuide" tag of older UIKit scenes: which of the controller's guides an
// identifier stands for. It produces no code; constraint code reads id and instanceName.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

namespace ondrix {

class ViewControllerLayoutGuideProperty : public NonEncodableElementProperty {
public:
    using NonEncodableElementProperty::NonEncodableElementProperty;

    // "top" or "bottom".
    const std::string& type() const { return type_; }
    void setType(std::string type) { type_ = std::move(type); }
    const std::string& id() const { return id_; }
    void setID(std::string id) { id_ = std::move(id); }
    // "topLayoutGuide" or "bottomLayoutGuide"; "" for another type.
    const std::string& instanceName() const { return instanceName_; }
    void setInstanceName(std::string name) { instanceName_ = std::move(name); }
    const std::optional<std::string>& userLabel() const { return userLabel_; }
    void setUserLabel(std::optional<std::string> label) { userLabel_ = std::move(label); }

    std::vector<AttributeType> acceptedKeys() const override { return {"type", "id", "userLabel"}; }

protected:
    void didValidate() override;

private:
    std::string type_;
    std::string id_;
    std::string instanceName_;
    std::optional<std::string> userLabel_;
};

}  // namespace ondrix
