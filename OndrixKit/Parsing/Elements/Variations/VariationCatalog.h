#pragma once
// The image catalog a variation or view names in its "catalog" attribute: kept unwritten and handed to
// the element's images after the passes.

#include <memory>
#include <string>

namespace ondrix {

class AttributeType;
class Element;
class StringProperty;

// The "catalog" attribute as a property that is never written.
std::shared_ptr<StringProperty> unwrittenCatalog(const Element& element, const std::string& value,
                                                 const AttributeType& attribute);

// Gives every image property of the element the catalog (none included); the object is shared.
void handCatalogToImages(const Element& element, const std::shared_ptr<StringProperty>& catalog);

}  // namespace ondrix
