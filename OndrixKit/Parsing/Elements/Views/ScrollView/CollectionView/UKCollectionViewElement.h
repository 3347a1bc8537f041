#pragma once
// The "collectionView" of UIKit documents: a UICollectionView created with its layout object, its
// prefetching and spring-loading flags, its prototype cells (each a file of its own) and its reusable
// views. A collection view generated as a class of its own makes its layout in "init()".

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKScrollViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

#include <optional>

namespace ondrix {

// The "cells" child: its "collectionViewCell" children; never encoded.
class CellsElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

// "dataMode": any word is accepted and nothing is written.
class DataModeProperty : public EnumerationProperty {
public:
    DataModeProperty(const Element& element, std::string value, const AttributeType& attribute);
};

class UKCollectionViewElement : public UKScrollViewElement {
public:
    using UKScrollViewElement::UKScrollViewElement;

    // The last layout child; none without one.
    const std::shared_ptr<ObjectElement>& layout() const { return layout_; }
    void setLayout(std::shared_ptr<ObjectElement> layout) { layout_ = std::move(layout); }
    // The last "cells" child; none without one.
    const std::shared_ptr<CellsElement>& cellsElement() const { return cellsElement_; }
    void setCellsElement(std::shared_ptr<CellsElement> cells) { cellsElement_ = std::move(cells); }

    std::string systemClassName() const override { return "UICollectionView"; }
    std::string defaultTypeID() const override { return "CollectionView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // A UICollectionViewInitializer.
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;
    // As a class of its own: the collection view constructor, which makes the layout before the super
    // call and keeps it after, then the coding initializer; otherwise the view's.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    // A UKCollectionViewElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // Leaves the layout to the encoder's naming.
    void didProcess() override;

private:
    std::shared_ptr<ObjectElement> layout_;
    std::shared_ptr<CellsElement> cellsElement_;
};

// "UICollectionView(frame: CGRect(), collectionViewLayout: <layout>)", the layout's variable, or a new
// flow layout when the view has none.
class UICollectionViewInitializer : public EncodingInitializer {
public:
    UICollectionViewInitializer(std::shared_ptr<UKCollectionViewElement> element, const EncodingContext& context,
                                std::optional<SourceCode> layout);

    const std::optional<SourceCode>& layout() const { return layout_; }

    SourceIdentityPtr id() const override;

private:
    std::optional<SourceCode> layout_;
};

using UKCollectionViewElementEncoder = CollectionViewElementEncoder<UKCollectionViewElement>;

}  // namespace ondrix
