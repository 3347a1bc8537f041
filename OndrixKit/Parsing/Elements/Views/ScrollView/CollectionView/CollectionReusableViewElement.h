#pragma once
// The "collectionReusableView" of UIKit documents: a section header or footer of a collection view, an
// object of the collection view's file, or a UICollectionReusableView subclass of its own at the top
// level of a document.

#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"

namespace ondrix {

class CollectionReusableViewElement : public UKViewElement {
public:
    using UKViewElement::UKViewElement;

    std::string systemClassName() const override { return "UICollectionReusableView"; }
    std::string defaultTypeID() const override { return "CollectionReusableView"; }

    // "reuseIdentifier" is kept unwritten; the rest goes to the UIKit view.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // "override init(frame: CGRect)", then the coding initializer.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
};

}  // namespace ondrix
