#pragma once
// The SceneKit view of either toolkit ("sceneView" on AppKit, "sceneKitView" on UIKit, chosen by tag): an
// SCNView whose file imports SceneKit. It writes the scene, the camera, lighting and playback switches that
// differ from the framework's defaults and 4x multisampling when asked; a preferred rendering API is passed
// through the options of init(frame:options:), both where the view is created and in the "init()" of a
// view generated as a class of its own.

#include "OndrixKit/Parsing/Elements/Views/KitViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

// "preferredRenderingAPI": "1" is metal, "2" openGLLegacy on AppKit and openGLES2 elsewhere. Never
// written as a statement; the creation expression and the initializer read it.
class RenderingAPIProperty : public EnumerationProperty {
public:
    RenderingAPIProperty(const Element& element, std::string value, const AttributeType& attribute);
};

// What both scene views share.
template <class Base>
class SceneViewElementType : public KitViewElement<Base> {
public:
    SceneViewElementType(Element::NodeRef node, Element::ContextRef context);

    // The first rendering API; none without the attribute.
    std::shared_ptr<RenderingAPIProperty> renderingAPI() const { return this->template propertyFor<RenderingAPIProperty>(); }

    // An SCNViewInitializer.
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;
    // A SceneViewConstructor with the rendering options, then the coding initializer.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
};

extern template class SceneViewElementType<AKViewElement>;
extern template class SceneViewElementType<UKViewElement>;

class AKSceneViewElement : public SceneViewElementType<AKViewElement> {
public:
    using SceneViewElementType::SceneViewElementType;
};

class UKSceneViewElement : public SceneViewElementType<UKViewElement> {
public:
    using SceneViewElementType::SceneViewElementType;
};

}  // namespace ondrix
