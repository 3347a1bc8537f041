#include "vynFoundationExtensions/ArrayExtensions.h"

#include "vynFoundationExtensions/UTF8.h"

namespace qo {

std::vector<std::string> arrayWithCStrings(const char* const* cStrings, NSInteger count) {
    std::vector<std::string> result;
    result.reserve(std::size_t(std::max<NSInteger>(count, 0)));
    for (NSInteger i = 0; i < count; ++i) result.push_back(utf8::repaired(cStrings[i]));
    return result;
}

}  // namespace qo
