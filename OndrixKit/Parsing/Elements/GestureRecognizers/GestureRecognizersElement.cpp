/*
 * Makes the recognizer elements listed under a view by looking each child's tag up in a table. A
 * recognizer class can be made here once its tag has a row.
 */
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizersElement.h"

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/ConcreteGestureRecognizers.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"

namespace ondrix {

namespace {

template <class T>
constexpr ElementMaker make = makeElementOf<T>;

// The element class is chosen by tag alone; the toolkit plays no part until the element is asked
// for its system class name.
constexpr ChildRow recognizerRows[] = {
    {"clickGestureRecognizer", make<ClickGestureRecognizerElement>},
    {"magnificationGestureRecognizer", make<MagnificationGestureRecognizerElement>},
    {"gestureRecognizer", make<GestureRecognizerElement>},
    {"panGestureRecognizer", make<PanGestureRecognizerElement>},
    {"rotationGestureRecognizer", make<RotationGestureRecognizerElement>},
    {"pressGestureRecognizer", make<PressGestureRecognizerElement>},
};

}  // namespace

std::shared_ptr<Element> GestureRecognizersElement::elementForNode(const NodeRef& node)
{
    return elementFromTable(recognizerRows, node, context());
}

}  // namespace ondrix
