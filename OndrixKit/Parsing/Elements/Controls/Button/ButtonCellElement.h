#pragma once
// The cell of AppKit buttons (and of table columns and matrices). Its button settings (title, images,
// bezel, type, key equivalent, image position and scaling, sound) are control properties, written on
// the button; the rest go through the cell.

#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

namespace ondrix {

class ImageProperty;
class StringProperty;

// "imageScaling" of button and image cells and of segments.
class ImageScalingProperty : public EnumerationProperty {
public:
    ImageScalingProperty(const Element& element, std::string value, const AttributeType& attribute);
};

class ButtonCellElement : public CellElement {
public:
    class BezelStyleProperty : public EnumerationProperty {
    public:
        BezelStyleProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    class ImagePositionProperty : public EnumerationProperty {
    public:
        ImagePositionProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // "type": "radio" and "check" write setButtonType(.case); the other known types write nothing.
    class TypeProperty : public EnumerationProperty {
    public:
        TypeProperty(const Element& element, std::string value, const AttributeType& attribute);

        SourceCode statement(const EncodingContext& context) override;
    };

    // The "behavior" child: its flags are checked and not written.
    class BehaviorProperty : public KeyedElementProperty {
    public:
        using KeyedElementProperty::KeyedElementProperty;

        std::vector<AttributeType> acceptedKeys() const override;
    };

    using CellElement::CellElement;

    std::string systemClassName() const override { return "NSButtonCell"; }
    std::string defaultTypeID() const override { return "ButtonCell"; }

    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }
    const std::shared_ptr<ImageProperty>& image() const { return image_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // An "imageReference" child, whose image is written inside a macOS 11.0 check.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // Marks the first property of each button setting class as a control property, and hands the
    // catalog to the image, which then needs macOS 11.0.
    void didProcess() override;

private:
    // setButtonType(_:) for the type the "behavior" child gives, where NSButton() starts otherwise.
    void addBehaviorButtonType();

    std::shared_ptr<StringProperty> catalog_;
    std::shared_ptr<ImageProperty> image_;
};

}  // namespace ondrix
