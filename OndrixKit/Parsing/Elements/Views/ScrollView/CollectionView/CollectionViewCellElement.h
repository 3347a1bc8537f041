#pragma once
// The "collectionViewCell" of UIKit documents: a prototype cell, always generated as a
// UICollectionViewCell subclass in a file of its own, also inside a collection view. Its content view is
// the cell's own `contentView`: its statements and subviews are written on that property.

#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionReusableViewElement.h"

namespace ondrix {

class CollectionViewCellElement : public CollectionReusableViewElement {
public:
    // A "view" or "collectionViewCellContentView" child: no variable of its own, named `contentView`.
    class CollectionViewCellContentViewElement : public UKViewElement {
    public:
        using UKViewElement::UKViewElement;

        void prepare(FileUnitContext& context) override;
    };

    using CollectionReusableViewElement::CollectionReusableViewElement;

    std::string systemClassName() const override { return "UICollectionViewCell"; }
    std::string defaultTypeID() const override { return "CollectionViewCell"; }

    // The view children (the content views among them), then the views of the "subviews" child.
    std::vector<std::shared_ptr<ViewElement>> subviews() const override;

    // "reuseIdentifier" is kept unwritten; the rest goes to the UIKit view.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // The "customSize" size is kept unwritten; the rest goes to the keyed children of every view.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // Adds definesFileUnit.
    void didProcess() override;
};

}  // namespace ondrix
