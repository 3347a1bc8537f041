/*
 * Builds a collection view controller's super call, whose one argument is the layout.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewControllerConstructor.h"

namespace ondrix {

// Needs a non-null layout, which the base initializer reads in full before layout_ takes it over
// by move.
CollectionViewControllerConstructor::CollectionViewControllerConstructor(const EncodingContext& context,
                                                                         SourceIdentityPtr layout)
    : FixedArgumentsConstructor(context, {{"collectionViewLayout", layout->code()}}, layout->nodeID(),
                                layout->attributeID()),
      layout_(std::move(layout))
{
}

}  // namespace ondrix
