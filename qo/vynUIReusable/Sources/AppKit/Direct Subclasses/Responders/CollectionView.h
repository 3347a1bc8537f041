#pragma once
// A collection view laid out with Auto Layout.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0CollectionView.h"

namespace qo {

class CollectionView : public C0CollectionView {
public:
    explicit CollectionView(const CGRect& frame = CGRect()) : C0CollectionView(frame)
    {
        setTranslatesAutoresizingMaskIntoConstraints(false);
    }
};

}  // namespace qo
