#pragma once
// The initializer of a generated UICollectionView subclass: "init() {", the statements registered before
// the super call, "super.init(frame: CGRect(), collectionViewLayout: <layout>)" on the layout's node,
// the statements registered after it, "}".

#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"

namespace ondrix {

class CollectionViewConstructor : public FixedArgumentsConstructor {
public:
    // The layout's code is the super call's second argument; its node and attribute are the super line's.
    CollectionViewConstructor(const EncodingContext& context, SourceIdentityPtr layout);

    const SourceIdentityPtr& layout() const { return layout_; }

private:
    SourceIdentityPtr layout_;
};

}  // namespace ondrix
