#include "vynFoundationExtensions/StringIndexes.h"

namespace qo {

NSString::Index StringIndexes::index(NSInteger offset) const { return instance.index(NSString::View::characters, offset); }

NSString::Index StringIndexes::indexFromEnd(NSInteger offset) const {
    return instance.index(NSString::View::characters, instance.count(NSString::View::characters) + offset);
}

NSInteger StringIndexes::distance(NSString::Index from, NSString::Index to) const {
    return instance.distance(NSString::View::characters, to) - instance.distance(NSString::View::characters, from);
}

}  // namespace qo
