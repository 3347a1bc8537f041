/*
 * Turns debug values into compact text. The two functions call each other, so lists and
 * dictionaries nest to any depth the stack allows.
 */
#include "vynFoundationTypes/DebugInfo.h"

namespace qo {

std::string DebugValue::description() const {
    struct Visitor {
        // Quotes inside the text are not escaped, so the output is for reading, not parsing.
        std::string operator()(const std::string& text) const { return "\"" + text + "\""; }
        std::string operator()(NSInteger number) const { return std::to_string(number); }
        std::string operator()(const List& list) const {
            std::string out = "[";
            for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + list[i].description();
            return out + "]";
        }
        std::string operator()(const DebugInfo& info) const { return qo::description(info); }
    };
    return std::visit(Visitor{}, value);
}

std::string description(const DebugInfo& info) {
    std::string out = "{";
    bool first = true;
    // The map iterates in key order, which keeps the output stable; keys stay unquoted, as in {id:
    // "x", n: 1}.
    for (const auto& [key, value] : info) {
        out += (first ? "" : ", ") + key + ": " + value.description();
        first = false;
    }
    return out + "}";
}

}  // namespace qo
