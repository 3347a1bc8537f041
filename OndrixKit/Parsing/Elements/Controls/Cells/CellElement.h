#pragma once
// The base of AppKit cell elements and the element of a plain "customCell". A cell declares no variable:
// its control adopts it and writes its settings, the control properties on the control itself and the
// others through the control's cell cast to the cell's class ("cell.map { $0 as? NSButtonCell }??.").

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

class CellElement : public ObjectElement {
public:
    // "borderStyle": "border" assigns true to isBordered, any other word true to isBezeled.
    class BorderStyleProperty : public AttributeProperty {
    public:
        BorderStyleProperty(const Element& element, std::string value, const AttributeType& attribute,
                            std::optional<std::string> name = std::nullopt);

        SourceCode value(const EncodingContext& context) override;
        using AttributeProperty::value;
    };

    // "controlSize": "small", "mini", or "large" inside a macOS 11.0 check; a control property.
    class ControlSizeProperty : public EnumerationProperty {
    public:
        ControlSizeProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // "userInterfaceLayoutDirection": only "rightToLeft".
    class UserInterfaceLayoutDirectionProperty : public EnumerationProperty {
    public:
        UserInterfaceLayoutDirectionProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    using ObjectElement::ObjectElement;

    std::string systemClassName() const override { return "NSCell"; }
    std::string defaultTypeID() const override { return "CustomCell"; }

    const std::shared_ptr<IntProperty>& tag() const { return tag_; }
    const std::shared_ptr<BoolProperty>& selectable() const { return selectable_; }
    const std::shared_ptr<BoolProperty>& editable() const { return editable_; }
    const std::shared_ptr<Element>& accessibility() const { return accessibility_; }

    // Drops what a table column's cell must not write; nothing in the base.
    virtual void prepareAsColumnCell(bool isColumnCell);

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // The "font" child with the key "font", written on the control; nothing else, and no fallback.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // A CellEncoder of this cell.
    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

    // Text fields and value controls: marks the first property of class T, if any, as a control property.
    template <class T>
    void markFirstAsControl() const
    {
        if (auto property = propertyFor<T>())
            setTrait(*property, PropertyTraits::isControlProperty, true);
    }
    // An "imageReference" child of button and image cells; its image is written inside a macOS 11.0 check.
    std::shared_ptr<Element> makeImageReference(const NodeRef& node);

    // Into the cells of the objects container that holds it.
    void sortInto(TopLevelObjectLists& lists) override;

protected:
    // Declares no variable of its own.
    void didProcess() override;

private:
    std::shared_ptr<IntProperty> tag_;
    std::shared_ptr<BoolProperty> selectable_;
    std::shared_ptr<BoolProperty> editable_;
    std::shared_ptr<Element> accessibility_;
};

// The base of the segmented and text-field cells.
class ActionCellElement : public CellElement {
public:
    using CellElement::CellElement;
};

// "state" of cells, switches and menu items: "on" or "mixed"; "off" is not accepted.
class StateProperty : public EnumerationProperty {
public:
    StateProperty(const Element& element, std::string value, const AttributeType& attribute);
};

}  // namespace ondrix
