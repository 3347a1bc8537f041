#pragma once
// The "box" tag: an NSBox. Its first AppKit "view" child is the content view, which the framework
// creates: generated code never declares, sizes or adds it, and reaches it as the box's "contentView!".

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

class BoxViewElement : public AKViewElement {
public:
    // "borderType" of boxes and scroll views.
    class BorderTypeProperty : public EnumerationProperty {
    public:
        BorderTypeProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    class BoxTypeProperty : public EnumerationProperty {
    public:
        BoxTypeProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    class TitlePositionProperty : public EnumerationProperty {
    public:
        TitlePositionProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    using AKViewElement::AKViewElement;

    // The first child element that is an AppKit view; none without one.
    std::shared_ptr<AKViewElement> contentView() const { return elementFor<AKViewElement>(); }

    std::string systemClassName() const override { return "NSBox"; }
    std::string defaultTypeID() const override { return "Box"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // A "view" child becomes an AppKit view; the first one is the content view.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // A BoxViewElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // The content view declares no variable and writes no frame or autoresizing mask.
    void didProcess() override;
};

// Points the content view at the box's "contentView!", then encodes the box as any view.
class BoxViewElementEncoder : public ViewElementEncoder {
public:
    BoxViewElementEncoder(std::shared_ptr<BoxViewElement> element, GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix
