/*
 * Turns type information into a dotted name by demangling it and rewriting each scope separator.
 */
#include "vynTypes/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace qo {

std::string typeName(const std::type_info& type)
{
    return typeName(std::type_index(type));
}

std::string typeName(std::type_index type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw name is used. The view borrows its characters, so the demangled
    // buffer must outlive the loop.
    std::string_view name = status == 0 && demangled ? demangled.get() : type.name();
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // For "qo::Outer", the match at 2 adds one dot and skips the second colon.
        if (name.compare(i, 2, "::") == 0) {
            text += '.';
            ++i;
        } else {
            text += name[i];
        }
    }
    return text;
}

} // namespace qo
