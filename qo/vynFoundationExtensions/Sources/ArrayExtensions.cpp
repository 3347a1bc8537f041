#include "vynFoundationExtensions/ArrayExtensions.h"

#include "Foundation/NSString.h"

#include <algorithm>

namespace qo {

std::vector<std::string> arrayWithCStrings(const char* const* cStrings, NSInteger count) {
    std::vector<std::string> result;
    result.reserve(std::size_t(std::max<NSInteger>(count, 0)));
    for (NSInteger i = 0; i < count; ++i) result.push_back(NSString(std::string_view(cStrings[i])).utf8());
    return result;
}

}  // namespace qo
