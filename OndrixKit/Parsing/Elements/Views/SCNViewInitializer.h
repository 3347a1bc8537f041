#pragma once
// The creation expression of a SceneKit view: "SCNView()" (or its custom class), or, when the document
// asks for a rendering API, "SCNView(frame: CGRect(), options: [...])" on the attribute's line, marked
// when the rendering API was refused.

#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"

namespace ondrix {

class RenderingAPIProperty;

class SCNViewInitializer : public ObjectInitializer {
public:
    using ObjectInitializer::ObjectInitializer;

    SourceIdentityPtr id() const override;
};

// "[SCNView.Option.preferredRenderingAPI.rawValue: SCNRenderingAPI.<case>.rawValue]"; the key names
// SCNView whatever the view's class.
SourceCode renderingOptions(const RenderingAPIProperty& api);

}  // namespace ondrix
