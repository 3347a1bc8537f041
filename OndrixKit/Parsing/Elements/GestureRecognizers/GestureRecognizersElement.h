#pragma once
// A view's "gestureRecognizers" child: the recognizers listed in it, each an object of its own. Being
// listed attaches nothing; views attach recognizers through their "gestureRecognizers" outlet collection.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizerElement.h"

namespace ondrix {

class GestureRecognizersElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    // The recognizers, in document order.
    std::vector<std::shared_ptr<GestureRecognizerElement>> recognizers() const
    {
        return elementsFor<GestureRecognizerElement>();
    }

    // The click, magnification, plain, pan, rotation and press recognizers; any other tag is unclaimed.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

}  // namespace ondrix
