#pragma once
// The AppKit path control and its cell. Nearly all the cell reads is written on the control.

#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"

namespace ondrix {

class PathControlElement : public AKControlElement {
public:
    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSPathControl"; }
    std::string defaultTypeID() const override { return "PathControl"; }

    // Adopts a "pathCell" child as the control's cell.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

class PathCellElement : public CellElement {
public:
    // The "allowedTypes" child: "allowedTypes = [<its strings>]" on the control.
    class AllowedTypesElement : public TransientPropertyElement {
    public:
        using TransientPropertyElement::TransientPropertyElement;

        // One per "string" child, in document order.
        const std::vector<std::shared_ptr<NonEncodableElement>>& types() const { return types_; }

        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
        std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

    private:
        std::vector<std::shared_ptr<NonEncodableElement>> types_;
    };

    using CellElement::CellElement;

    std::string systemClassName() const override { return "NSPathCell"; }
    std::string defaultTypeID() const override { return "PathCell"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // isEditable is written on the control.
    void didProcess() override;
};

}  // namespace ondrix
