/*
 * Accepts a parsed property list only when its top level is a dictionary. The URL form checks for
 * a file URL, loads the bytes and hands them to the data form, so both report a wrong top level
 * alike.
 */
#include "vynFoundationExtensions/PropertyListExtensions.h"

#include "Foundation/NSError.h"

namespace qo {

AnyDictionary propertyListDictionaryFrom(const Data& data) {
    Any value = PropertyListSerialization::propertyListFrom(data);
    if (const AnyDictionary* dictionary = value.dictionaryValue()) return *dictionary;
    throw PropertyListSerialization::Error::unexpectedType(anyTypeName<AnyDictionary>(), value.typeName());
}

AnyDictionary propertyListDictionaryContentsOf(const URL& url) {
    if (!url.isFileURL())
        throw NSError(NSCocoaErrorDomain, NSFileReadUnknownError,
                      {{NSLocalizedDescriptionKey, "Only file URLs can be read: " + url.absoluteString()}});
    return propertyListDictionaryFrom(Data::contentsOfURL(url));
}

}  // namespace qo
