/*
 * Fills the fields of outlets and outlet collections from their attributes, by two different
 * routes. An outlet stores them one at a time as processAttribute receives them, while a
 * collection declares its accepted names and copies the values from its node in didValidate.
 */
#include "OndrixKit/Parsing/Elements/Connections/OutletProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Encoding/RawValueTable.h"

namespace ondrix {

bool OutletProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    return storeAttribute(attribute, value, {{"property", &property_}, {"id", &id_}, {"destination", &destination_}});
}

std::string_view OutletCollectionProperty::rawValue(Key key)
{
    // The texts follow the declaration order of Key; reordering either one alone would pair a key
    // with the wrong attribute name.
    static constexpr RawValueTable<Key, 5> rawValues = {{"property", "id", "destination", "collectionClass", "appends"}};
    return rawValues.rawValue(key);
}

std::vector<AttributeType> OutletCollectionProperty::acceptedKeys() const
{
    std::vector<AttributeType> keys;
    for (const Key key : allKeys)
        keys.emplace_back(rawValue(key));
    return keys;
}

void OutletCollectionProperty::didValidate()
{
    NonEncodableElementProperty::didValidate();
    const auto& attributes = node()->attributes();
    const struct {
        const char* name;
        std::string* field;
        int line;
    } required[] = {{"id", &id_, 34}, {"property", &property_, 39}, {"destination", &destination_, 44}};
    // A missing attribute leaves its field unchanged and adds a MissedKey error with the class and
    // the attribute's name.
    for (const auto& [name, field, line] : required) {
        if (const std::string_view* value = attributes.find(name))
            *field = *value;
        else
            addProcessingError(OndrixError::Kind::MissedKey{simpleTypeNameOf(*this), name},
                               "OndrixKit/Parsing/Elements/Connections/OutletCollectionProperty", line);
    }
    // These two may be absent without an error being added here.
    collectionClass_ = attributes.value("collectionClass");
    appends_ = attributes.value("appends");
}

}  // namespace ondrix
