#pragma once
// Script views that are accepted and not read.

#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"

namespace ondrix {

// "osaDictionaryView".
class OSADictionaryViewElement : public NonProcessibleElement {
public:
    using NonProcessibleElement::NonProcessibleElement;
};

// "osaDictionaryScriptView".
class OSAScriptViewElement : public NonProcessibleElement {
public:
    using NonProcessibleElement::NonProcessibleElement;
};

}  // namespace ondrix
