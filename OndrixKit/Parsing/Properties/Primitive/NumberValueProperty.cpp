/*
 * Covers the cases where a number tag has no usable number. A missing attribute is recorded during
 * validation, an empty integer text only when the value is encoded, so an integer tag without
 * "value" can record both.
 */
#include "OndrixKit/Parsing/Properties/Primitive/NumberValueProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"

namespace ondrix {

template <class Base>
SourceCode IntegerValueProperty<Base>::value(const EncodingContext& context)
{
    if (!value().empty())
        return NumberValueProperty<Base>::value(context);
    addEncodingErrorOnce(*this, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), ""}, checkFile(), 37);
    return SourceCode::empty();
}

template <class Base>
void IntegerValueProperty<Base>::valueIsMissing()
{
    this->addProcessingError(OndrixError::Kind::MissedAttribute{"value", this->node()}, checkFile(), 29);
}

// The template bodies live in this source file, so each base in use is instantiated here; another
// base would fail to link.
template class IntegerValueProperty<ElementProperty>;
template class IntegerValueProperty<KeyedElementProperty>;

void KeyedRealProperty::valueIsMissing()
{
    addProcessingError(OndrixError::Kind::UnableToInitializeElement{simpleTypeNameOf(*this), attributeList()},
                       "OndrixKit/Parsing/Properties/Complex/KeyedRealProperty", 29);
}

}  // namespace ondrix
