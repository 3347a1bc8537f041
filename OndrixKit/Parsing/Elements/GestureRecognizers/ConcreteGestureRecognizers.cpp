/*
 * Describes the concrete gesture recognizers as data. Tables map attribute names to property
 * makers, and a constant for each kind joins one such table to the toolkit class names and a type
 * word. The constructors only pass a constant on to the base class, so the kinds differ mainly in
 * their tables and not in code. The screen-edge recognizer is the exception: it goes through the
 * pan constructor and also reads a keyed child node.
 */
#include "OndrixKit/Parsing/Elements/GestureRecognizers/ConcreteGestureRecognizers.h"

#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::array swipeDirections = {Row{"right", "right"}, Row{"left", "left"}, Row{"up", "up"},
                                        Row{"down", "down"}};
// Stands at namespace scope because the "direction" row below holds its address and not a copy, so
// the table must outlive every use of that row.
constexpr EnumerationProperty::Table swipeDirectionTable{
    swipeDirections, "OndrixKit/Parsing/Elements/GestureRecognizers/SwipeGestureRecognizerElement", 42};

// In this table and those below, counts of clicks, taps and touches are read as integers, while
// magnification, scale, rotation, movement and duration are read as floats.
constexpr AttributeRow clickAttributes[] = {{"numberOfClicksRequired", attributeOf<IntProperty>}};
constexpr AttributeRow magnificationAttributes[] = {{"magnification", attributeOf<FloatProperty>}};
constexpr AttributeRow panAttributes[] = {
    {"minimumNumberOfTouches", attributeOf<IntProperty>},
    {"maximumNumberOfTouches", attributeOf<IntProperty>},
};
constexpr AttributeRow pinchAttributes[] = {{"scale", attributeOf<FloatProperty>}};
constexpr AttributeRow pressAttributes[] = {
    {"allowableMovement", attributeOf<FloatProperty>},
    {"minimumPressDuration", attributeOf<FloatProperty>},
};
constexpr AttributeRow rotationAttributes[] = {{"rotation", attributeOf<FloatProperty>}};
// The direction is the one attribute here with a fixed set of values. Its two empty initialisers
// only fill the members that come before the pointer to the enumeration table.
constexpr AttributeRow swipeAttributes[] = {
    {"numberOfTouchesRequired", attributeOf<IntProperty>},
    {"direction", attributeOf<EnumerationProperty>, {}, {}, &swipeDirectionTable},
};
constexpr AttributeRow tapAttributes[] = {
    {"numberOfTapsRequired", attributeOf<IntProperty>},
    {"numberOfTouchesRequired", attributeOf<IntProperty>},
};
// Combines the two rows of pressAttributes with the two of tapAttributes. The rows are written out
// again, so a change to either of those tables does not reach this one.
constexpr AttributeRow longPressAttributes[] = {
    {"allowableMovement", attributeOf<FloatProperty>},
    {"minimumPressDuration", attributeOf<FloatProperty>},
    {"numberOfTapsRequired", attributeOf<IntProperty>},
    {"numberOfTouchesRequired", attributeOf<IntProperty>},
};

// UIKit class, AppKit class, type word, own attributes.
constexpr GestureRecognizerKind click{"", "NSClickGestureRecognizer", "ClickGestureRecognizer", clickAttributes};
constexpr GestureRecognizerKind magnification{"", "NSMagnificationGestureRecognizer", "MagnificationGestureRecognizer",
                                              magnificationAttributes};
constexpr GestureRecognizerKind pan{"UIPanGestureRecognizer", "NSPanGestureRecognizer", "PanGestureRecognizer",
                                    panAttributes};
constexpr GestureRecognizerKind pinch{"UIPinchGestureRecognizer", "", "PinchGestureRecognizer", pinchAttributes};
constexpr GestureRecognizerKind press{"", "NSPressGestureRecognizer", "PressGestureRecognizer", pressAttributes};
constexpr GestureRecognizerKind rotation{"UIRotationGestureRecognizer", "NSRotationGestureRecognizer",
                                         "RotationGestureRecognizer", rotationAttributes};
// Shares panAttributes, so minimumNumberOfTouches and maximumNumberOfTouches are read just as for
// a plain pan, and a row added for pan applies here too.
constexpr GestureRecognizerKind screenEdgePan{"UIScreenEdgePanGestureRecognizer", "", "ScreenEdgePanGestureRecognizer",
                                              panAttributes};
constexpr GestureRecognizerKind swipe{"UISwipeGestureRecognizer", "", "SwipeGestureRecognizer", swipeAttributes};
constexpr GestureRecognizerKind tap{"UITapGestureRecognizer", "", "TapGestureRecognizer", tapAttributes};
constexpr GestureRecognizerKind longPress{"UILongPressGestureRecognizer", "", "LongPressGestureRecognizer",
                                          longPressAttributes};

}  // namespace

ClickGestureRecognizerElement::ClickGestureRecognizerElement(NodeRef node, ContextRef context)
    : GestureRecognizerElement(std::move(node), std::move(context), click)
{
}

MagnificationGestureRecognizerElement::MagnificationGestureRecognizerElement(NodeRef node, ContextRef context)
    : GestureRecognizerElement(std::move(node), std::move(context), magnification)
{
}

PanGestureRecognizerElement::PanGestureRecognizerElement(NodeRef node, ContextRef context)
    : GestureRecognizerElement(std::move(node), std::move(context), pan)
{
}

// Lets a subclass keep the pan behaviour under a kind of its own. The constructor above fixes the
// kind to pan, which would give the screen-edge recognizer the wrong class names.
PanGestureRecognizerElement::PanGestureRecognizerElement(NodeRef node, ContextRef context,
                                                         const GestureRecognizerKind& kind)
    : GestureRecognizerElement(std::move(node), std::move(context), kind)
{
}

PinchGestureRecognizerElement::PinchGestureRecognizerElement(NodeRef node, ContextRef context)
    : GestureRecognizerElement(std::move(node), std::move(context), pinch)
{
}

PressGestureRecognizerElement::PressGestureRecognizerElement(NodeRef node, ContextRef context)
    : GestureRecognizerElement(std::move(node), std::move(context), press)
{
}

RotationGestureRecognizerElement::RotationGestureRecognizerElement(NodeRef node, ContextRef context)
    : GestureRecognizerElement(std::move(node), std::move(context), rotation)
{
}

// Passing the kind through the pan class, and not straight to GestureRecognizerElement, is what
// makes this element a pan recognizer with different names.
ScreenEdgePanGestureRecognizerElement::ScreenEdgePanGestureRecognizerElement(NodeRef node, ContextRef context)
    : PanGestureRecognizerElement(std::move(node), std::move(context), screenEdgePan)
{
}

std::shared_ptr<Property> ScreenEdgePanGestureRecognizerElement::propertyForKeyedNode(const NodeRef& node,
                                                                                      const std::string& key)
{
    // Tag and key must both match. A "rectEdge" node with key "edges" becomes a RectEdgeProperty;
    // the same tag under another key, or another tag with key "edges", is left to the pan class.
    if (node->tag().name() == "rectEdge" && key == "edges")
        return makeProperty<RectEdgeProperty>(*this, node, key);
    return PanGestureRecognizerElement::propertyForKeyedNode(node, key);
}

SwipeGestureRecognizerElement::SwipeGestureRecognizerElement(NodeRef node, ContextRef context)
    : GestureRecognizerElement(std::move(node), std::move(context), swipe)
{
}

TapGestureRecognizerElement::TapGestureRecognizerElement(NodeRef node, ContextRef context)
    : GestureRecognizerElement(std::move(node), std::move(context), tap)
{
}

LongPressGestureRecognizerElement::LongPressGestureRecognizerElement(NodeRef node, ContextRef context)
    : GestureRecognizerElement(std::move(node), std::move(context), longPress)
{
}

}  // namespace ondrix
