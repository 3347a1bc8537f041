#pragma once
// Typed reading of property-list files and bytes.

#include "Foundation/Any.h"
#include "Foundation/Data.h"
#include "Foundation/PropertyListSerialization.h"
#include "Foundation/URL.h"

namespace qo {

// The property list as a dictionary. Read and parse errors pass through; a top level of another
// kind throws PropertyListSerialization::Error with the observed type.
AnyDictionary propertyListDictionaryFrom(const Data& data);
// Reads the file of a file URL first; NSError when it cannot be read or the URL is not a file URL.
AnyDictionary propertyListDictionaryContentsOf(const URL& url);

}  // namespace qo
