/*
 * Clears the isEncodableElement trait from the header view's frame, if it has one, after the base
 * view has finished processing.
 */
#include "OndrixKit/Parsing/Elements/Views/Table/TableHeaderViewElement.h"

#include "OndrixKit/Parsing/Elements/Views/ElementTraitEditing.h"
#include "OndrixKit/Parsing/Properties/Geometry/RectElement.h"

namespace ondrix {

void TableHeaderViewElement::didProcess()
{
    AKViewElement::didProcess();
    if (const auto& rect = frame())
        clearTraits(*rect, ElementTraits::isEncodableElement);
}

}  // namespace ondrix
