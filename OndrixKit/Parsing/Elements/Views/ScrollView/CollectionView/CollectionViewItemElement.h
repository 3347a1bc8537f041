#pragma once
// The "collectionViewItem" of AppKit documents: an NSCollectionViewItem, a view controller for one item
// of a collection view. Its nib name and bundle are handed to its initializer, never assigned.

#include "OndrixKit/Parsing/Elements/ViewControllers/AKViewControllerElement.h"

namespace ondrix {

class StringProperty;

class CollectionViewItemElement : public AKViewControllerElement {
public:
    using AKViewControllerElement::AKViewControllerElement;

    // The "nibName" and "nibBundleIdentifier" attributes; a later one replaces an earlier one.
    const std::shared_ptr<StringProperty>& nibName() const { return nibName_; }
    void setNibName(std::shared_ptr<StringProperty> nibName) { nibName_ = std::move(nibName); }
    const std::shared_ptr<StringProperty>& nibBundleIdentifier() const { return nibBundleIdentifier_; }
    void setNibBundleIdentifier(std::shared_ptr<StringProperty> identifier) { nibBundleIdentifier_ = std::move(identifier); }

    std::string systemClassName() const override { return "NSCollectionViewItem"; }
    std::string defaultTypeID() const override { return "CollectionViewItem"; }

    // The nib name and bundle; the rest goes to the generic controller.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // "init()" calling "super.init(nibName: <nib name or nil>, bundle: <bundle or nil>)", then the coding one.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;

private:
    std::shared_ptr<StringProperty> nibName_;
    std::shared_ptr<StringProperty> nibBundleIdentifier_;
};

}  // namespace ondrix
