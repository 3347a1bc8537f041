/*
 * Shortens a full type name to its last component in a single scan.
 */
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"

#include "vynTypes/TypeName.h"

namespace ondrix {

std::string simpleTypeName(const std::type_info& type)
{
    const std::string full = qo::typeName(type);
    // The last scope separator outside template arguments.
    std::size_t start = 0;
    // Dots count only at depth 0: "A.B<C.D>" gives "B<C.D>", since the dot inside the brackets
    // does not move start.
    int depth = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == '.' && depth == 0)
            start = i + 1;
    }
    return full.substr(start);
}

}  // namespace ondrix
