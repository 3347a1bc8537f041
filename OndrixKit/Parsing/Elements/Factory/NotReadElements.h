#pragma once
// Script and Quartz Composer views that are accepted and not read.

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

// "qcView".
class QCViewElement : public NonProcessibleElement {
public:
    using NonProcessibleElement::NonProcessibleElement;
};

// "qcCompositionParameterView".
class QCCompositionParameterViewElement : public NonProcessibleElement {
public:
    using NonProcessibleElement::NonProcessibleElement;
};

// "qcCompositionPickerView".
class QCCompositionPickerViewElement : public NonProcessibleElement {
public:
    using NonProcessibleElement::NonProcessibleElement;
};

}  // namespace ondrix
