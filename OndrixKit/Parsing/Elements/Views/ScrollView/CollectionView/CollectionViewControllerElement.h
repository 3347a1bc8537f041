#pragma once
// The "collectionViewController" of a document: a UICollectionViewController subclass. Its collection
// view is the controller's own `collectionView`, so the view's statements are written on
// "collectionView?." and its frame is left to the controller; its layout is made in "init()" and handed
// to "super.init(collectionViewLayout:)".

#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/UKGenericControllerElement.h"

namespace ondrix {

class UKCollectionViewElement;

class CollectionViewControllerElement : public UKGenericControllerElement {
public:
    using UKGenericControllerElement::UKGenericControllerElement;

    // The last "collectionView" child; none without one.
    const std::shared_ptr<UKCollectionViewElement>& collectionView() const { return collectionView_; }
    void setCollectionView(std::shared_ptr<UKCollectionViewElement> view) { collectionView_ = std::move(view); }

    std::string systemClassName() const override { return "UICollectionViewController"; }
    std::string defaultTypeID() const override { return "CollectionViewController"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // The collection view becomes the controller's member, then the controller prepares as any does.
    void prepare(FileUnitContext& context) override;
    // With a layout, the collection view controller constructor that makes it before the super call and
    // keeps it after; without one, the nib form. Then the coding initializer.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    // A CollectionViewControllerElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

private:
    std::shared_ptr<UKCollectionViewElement> collectionView_;
};

// The generic controller's encoder: the object encoding, then the controller's constructors.
class CollectionViewControllerElementEncoder : public GenericControllerElementEncoder {
public:
    CollectionViewControllerElementEncoder(std::shared_ptr<CollectionViewControllerElement> element,
                                           GeneratorContext& context);
};

}  // namespace ondrix
