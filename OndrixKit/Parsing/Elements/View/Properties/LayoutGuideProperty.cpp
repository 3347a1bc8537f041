/*
 * Reads the identifier of a layout guide and keeps it for lookup. The guide is marked as not
 * encodable during validation, whether or not an identifier is found.
 */
#include "OndrixKit/Parsing/Elements/View/Properties/LayoutGuideProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

std::string_view rawValue(LayoutGuideProperty::Key)
{
    return "id";
}

std::vector<AttributeType> LayoutGuideProperty::acceptedKeys() const
{
    std::vector<AttributeType> keys;
    for (const Key key : allKeys)
        keys.emplace_back(std::string(rawValue(key)));
    return keys;
}

void LayoutGuideProperty::didValidate()
{
    KeyedElementProperty::didValidate();
    // Comes before the early return so that a guide with a valid id is also kept out of the
    // written code.
    clearTrait(*this, PropertyTraits::isEncodableProperty);
    if (const auto id = node()->attributes().value("id")) {
        id_ = *id;
        return;
    }
    // The id stays empty in this case.
    addProcessingError(OndrixError::Kind::MissedKey{simpleTypeNameOf(*this), "id"},
                       "OndrixKit/Parsing/Elements/View/Properties/LayoutGuideProperty", 30);
}

}  // namespace ondrix
