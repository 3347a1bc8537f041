#pragma once
// The SpriteKit view and its ARKit variant, and the ARKit SceneKit view: views that import their
// frameworks. A sprite view presents the scene file the document names after its own statements.

#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Views/SceneViewElement.h"

namespace ondrix {

class SpriteViewElement : public UKViewElement {
public:
    using UKViewElement::UKViewElement;

    // Never written as a property; the encoder presents the scene of that name.
    const std::shared_ptr<AttributeProperty>& sceneName() const { return sceneName_; }

    std::string systemClassName() const override { return "SKView"; }
    std::string defaultTypeID() const override { return "SpriteView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // A SpriteViewElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    void didProcess() override;

private:
    std::shared_ptr<AttributeProperty> sceneName_;
};

// The view encoding, with "presentScene(SKScene(fileNamed: "…"))" after the view's own statements when
// the view names a scene.
class SpriteViewElementEncoder : public ViewElementEncoder {
public:
    SpriteViewElementEncoder(std::shared_ptr<SpriteViewElement> element, GeneratorContext& context);

    std::vector<CodeUnitPtr> extraStatements() override;
};

class ARSpriteViewElement : public SpriteViewElement {
public:
    using SpriteViewElement::SpriteViewElement;

    // "ARSKView" on iOS and tvOS; the current super class elsewhere.
    std::string systemClassName() const override;
    std::string defaultTypeID() const override { return "ARSpriteView"; }
    // ARKit has no tvOS classes.
    bool hasToolkitClass() const override;
    // "arSpriteView": the first two letters lower-cased.
    std::string defaultVariableID() const override;

protected:
    void didProcess() override;
};

// The ARKit SceneKit view: a SceneKit view that imports ARKit as well.
class ARSceneViewElement : public UKSceneViewElement {
public:
    using UKSceneViewElement::UKSceneViewElement;

    std::string systemClassName() const override { return "ARSCNView"; }
    std::string defaultTypeID() const override { return "ARSceneView"; }
    // ARSCNView exists on iOS only.
    bool hasToolkitClass() const override;
    // "arSceneView": the first two letters lower-cased.
    std::string defaultVariableID() const override;

protected:
    void didProcess() override;
};

// The type word with its first two letters lower-cased.
std::string lowercasingFirstTwoLetters(const std::string& typeID);

}  // namespace ondrix
