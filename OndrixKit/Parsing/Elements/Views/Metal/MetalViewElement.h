#pragma once
// The "mtkView" of either toolkit: an MTKView whose file imports MetalKit. It writes the Metal drawing
// attributes that differ from the framework's defaults, both pixel formats whatever their value, and the
// clear colour as an MTLClearColor; generated as a class of its own it gets "init()" calling
// "super.init(frame: CGRect(), device: nil)" and a coding initializer that is not failable.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"

namespace ondrix {

// What both Metal views share, over the toolkit's view base that gets what they do not claim.
template <class Base>
class MetalViewElementType : public Base {
public:
    using Base::Base;

    std::string systemClassName() const override { return "MTKView"; }
    std::string defaultTypeID() const override { return "MetalView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // A "color" keyed "clearColor" is the clear colour; every other keyed child is the view's.
    std::shared_ptr<Property> propertyForKeyedNode(const Element::NodeRef& node, const std::string& key) override;
    // A MetalViewConstructor, then the coding initializer.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;

protected:
    // Clears hasFailableCodingInitializer and adds MetalKit.
    void didProcess() override;
};

extern template class MetalViewElementType<AKViewElement>;
extern template class MetalViewElementType<UKViewElement>;

class AKMetalViewElement : public MetalViewElementType<AKViewElement> {
public:
    using MetalViewElementType::MetalViewElementType;
};

class UKMetalViewElement : public MetalViewElementType<UKViewElement> {
public:
    using MetalViewElementType::MetalViewElementType;
};

}  // namespace ondrix
