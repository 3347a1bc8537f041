/*
 * Encodes single-number tags through one template, while virtual hooks let each kind choose the
 * location and the error it reports.
 */
#include "OndrixKit/Parsing/Properties/Complex/NumberValueProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"

namespace ondrix {

template <class Base>
SourceCode NumberValueProperty<Base>::value(const EncodingContext&)
{
    // Both location calls are virtual: an IntegerProperty reports its own path with 37, a
    // RealProperty its own path with 19.
    return numberCode(*this, value_, checkFile(), checkLine());
}

// The template bodies are visible only in this source file, so another Base needs its own
// instantiation here to link.
template class NumberValueProperty<ElementProperty>;
template class NumberValueProperty<KeyedElementProperty>;

template <class Base>
void IntegerValueProperty<Base>::valueIsMissing()
{
    this->addProcessingError(OndrixError::Kind::MissedAttribute{"value", this->node()}, this->checkFile(), 29);
}

template class IntegerValueProperty<ElementProperty>;
template class IntegerValueProperty<KeyedElementProperty>;

void KeyedRealProperty::valueIsMissing()
{
    addProcessingError(OndrixError::Kind::UnableToInitializeElement{simpleTypeNameOf(*this), attributeList()},
                       "OndrixKit/Parsing/Properties/Complex/KeyedRealProperty", 29);
}

}  // namespace ondrix
