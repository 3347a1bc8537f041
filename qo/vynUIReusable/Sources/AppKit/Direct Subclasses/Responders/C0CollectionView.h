#pragma once
// The base of the library's collection views: made by `make`, which runs the four set-up hooks.

#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"

#include "AppKitQt/NSCollectionView.h"

namespace qo {

class C0CollectionView : public WithSetupSequence<NSCollectionView> {
public:
    using WithSetupSequence::WithSetupSequence;
};

}  // namespace qo
