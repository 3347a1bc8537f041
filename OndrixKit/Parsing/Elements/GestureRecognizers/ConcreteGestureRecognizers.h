#pragma once
// The concrete gesture recognizers. Each is a kind of GestureRecognizerElement (its classes, type word
// and own attributes live in the .cpp's tables); only the screen-edge pan reads a child of its own.

#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizerElement.h"

namespace ondrix {

class ClickGestureRecognizerElement : public GestureRecognizerElement {
public:
    ClickGestureRecognizerElement(NodeRef node, ContextRef context);
};

class MagnificationGestureRecognizerElement : public GestureRecognizerElement {
public:
    MagnificationGestureRecognizerElement(NodeRef node, ContextRef context);
};

class PanGestureRecognizerElement : public GestureRecognizerElement {
public:
    PanGestureRecognizerElement(NodeRef node, ContextRef context);

protected:
    PanGestureRecognizerElement(NodeRef node, ContextRef context, const GestureRecognizerKind& kind);
};

class PinchGestureRecognizerElement : public GestureRecognizerElement {
public:
    PinchGestureRecognizerElement(NodeRef node, ContextRef context);
};

class PressGestureRecognizerElement : public GestureRecognizerElement {
public:
    PressGestureRecognizerElement(NodeRef node, ContextRef context);
};

class RotationGestureRecognizerElement : public GestureRecognizerElement {
public:
    RotationGestureRecognizerElement(NodeRef node, ContextRef context);
};

class ScreenEdgePanGestureRecognizerElement : public PanGestureRecognizerElement {
public:
    ScreenEdgePanGestureRecognizerElement(NodeRef node, ContextRef context);

    // "rectEdge" with the key "edges" as the edges; the rest as every recognizer.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
};

// Its "direction" takes "right", "left", "up" or "down", exactly.
class SwipeGestureRecognizerElement : public GestureRecognizerElement {
public:
    SwipeGestureRecognizerElement(NodeRef node, ContextRef context);
};

// UIKit only; kept as its super class on the other runtimes.
class TapGestureRecognizerElement : public GestureRecognizerElement {
public:
    TapGestureRecognizerElement(NodeRef node, ContextRef context);
};

// UIKit only; kept as its super class on the other runtimes.
class LongPressGestureRecognizerElement : public GestureRecognizerElement {
public:
    LongPressGestureRecognizerElement(NodeRef node, ContextRef context);
};

}  // namespace ondrix
