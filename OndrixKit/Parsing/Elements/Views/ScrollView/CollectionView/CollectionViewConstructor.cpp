/*
 * Builds the super call of a collection view's initializer from a frame and a layout.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewConstructor.h"

namespace ondrix {

// The layout must not be null. Bases are initialized before members, so its code and IDs are read
// before the move empties the parameter.
CollectionViewConstructor::CollectionViewConstructor(const EncodingContext& context, SourceIdentityPtr layout)
    : FixedArgumentsConstructor(
          context,
          {{"frame", SourceCode::systemClassName("CGRect") + SourceCode::parentheses()},
           {"collectionViewLayout", layout->code()}},
          layout->nodeID(), layout->attributeID()),
      layout_(std::move(layout))
{
}

}  // namespace ondrix
