/*
 * Adopts a "sliderCell" child, so that the cell's settings join the slider's code, and leaves
 * other children to ViewElement::elementForNode.
 */
#include "OndrixKit/Parsing/Elements/Controls/AKSliderElement.h"

#include "OndrixKit/Parsing/Elements/Controls/Cells/SliderCellElement.h"

namespace ondrix::AK {

std::shared_ptr<Element> SliderElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "sliderCell")
        return adopt(makeElement<SliderCellElement>(node, context()));
    return ViewElement::elementForNode(node);
}

}  // namespace ondrix::AK
