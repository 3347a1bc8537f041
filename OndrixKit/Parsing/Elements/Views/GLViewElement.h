#pragma once
// The OpenGL views: the AppKit "openGLView" (an NSOpenGLView) and the UIKit "glkView" (a GLKView, whose
// file imports GLKit). Both read the same attributes: the redraw switch, two flags that are only parsed,
// and the four drawable formats of a GLKit view written as enumeration cases.

#include "OndrixKit/Parsing/Elements/Views/KitViewElement.h"

namespace ondrix {

class AKGLViewElement : public KitViewElement<AKViewElement> {
public:
    AKGLViewElement(NodeRef node, ContextRef context);
};

class UKGLViewElement : public KitViewElement<UKViewElement> {
public:
    UKGLViewElement(NodeRef node, ContextRef context);
};

}  // namespace ondrix
