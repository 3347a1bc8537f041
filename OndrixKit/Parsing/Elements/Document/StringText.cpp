/*
 * Keeps the node's text once processed; absent text becomes empty.
 */
#include "OndrixKit/Parsing/Elements/Document/StringText.h"

namespace ondrix::E {

void StringText::didProcess()
{
    NonEncodableElement::didProcess();
    text_ = node()->text().value_or("");
}

}  // namespace ondrix::E
