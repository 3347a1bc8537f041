/*
 * Clears the encodable trait of the header view's frame after the base class has processed it;
 * without a frame nothing changes.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/TableHeaderViewElement.h"

#include "OndrixKit/Parsing/Elements/Views/ElementTraitEditing.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"

namespace ondrix {

void TableHeaderViewElement::didProcess()
{
    AKViewElement::didProcess();
    if (const auto& rect = frame())
        clearTraits(*rect, ElementTraits::isEncodableElement);
}

}  // namespace ondrix
