#include "vynFoundationExtensions/StringHash.h"

#include "Foundation/NSString.h"

#include <cstdint>

namespace qo {

NSInteger StringHash::djb2Hash() const {
    if (!djb2Hash_) djb2Hash_ = computeDjb2Hash();
    return *djb2Hash_;
}

NSInteger StringHash::sdbmHash() const {
    if (!sdbmHash_) sdbmHash_ = computeSdbmHash();
    return *sdbmHash_;
}

NSInteger StringHash::computeDjb2Hash() const {
    std::uint64_t hash = 5381;
    for (char32_t scalar : NSString(string).unicodeScalars()) hash = hash * 33 + scalar;
    return static_cast<NSInteger>(hash);
}

NSInteger StringHash::computeSdbmHash() const {
    std::uint64_t hash = 0;
    for (char32_t scalar : NSString(string).unicodeScalars()) hash = scalar + hash * 65599;
    return static_cast<NSInteger>(hash);
}

}  // namespace qo
