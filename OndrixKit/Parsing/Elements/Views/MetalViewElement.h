#pragma once
// The "mtkView" of either toolkit: an MTKView whose file imports MetalKit. It writes the Metal drawing
// attributes that differ from the framework's defaults, both pixel formats whatever their value, and the
// clear colour as an MTLClearColor; generated as a class of its own it gets "init()" calling
// "super.init(frame: CGRect(), device: nil)" and a coding initializer that is not failable.

#include "OndrixKit/Parsing/Elements/Views/KitViewElement.h"

namespace ondrix {

// What both Metal views share.
template <class Base>
class MetalViewElementType : public KitViewElement<Base> {
public:
    MetalViewElementType(Element::NodeRef node, Element::ContextRef context);

    // A MetalViewConstructor, then the coding initializer.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;

protected:
    // Clears hasFailableCodingInitializer.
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
