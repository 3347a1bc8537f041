#pragma once
// The automatic item size of a collection view flow layout: UICollectionViewFlowLayout.automaticSize,
// whatever the attribute's text.

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

namespace ondrix::UK {

class AutomaticSizeProperty : public AttributeProperty {
public:
    enum class Kind { collectionViewFlowLayout };

    using AttributeProperty::AttributeProperty;

    SourceCode value(const EncodingContext& context) override;
    using AttributeProperty::value;
};

}  // namespace ondrix::UK
