#pragma once
// The encoder of the collection views of both toolkits: it names the layout object before the view is
// encoded, so that the layout's declaration, the view's initializer and its constructors all read the
// final name.

#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewLayoutElement.h"

namespace ondrix {

template <class CollectionView>
class CollectionViewElementEncoder : public ViewElementEncoder {
public:
    CollectionViewElementEncoder(std::shared_ptr<CollectionView> element, GeneratorContext& context)
        : ViewElementEncoder(std::move(element), context)
    {
    }

    void encode() override
    {
        const auto collectionView = elementAs<CollectionView>();
        if (const auto& layout = collectionView->layout())
            nameCollectionViewLayout(*collectionView, *layout);
        ViewElementEncoder::encode();
    }
};

}  // namespace ondrix
