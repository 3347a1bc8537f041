/*
 * Keeps one process-wide table from C++ types to class names, guarded by a mutex. A lookup returns
 * the stored name, or derives one from the demangled type name and stores it for the next lookup.
 */
#include "Foundation/NSClassRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::string> names;
};

Registry& registry() {
    static Registry shared;
    return shared;
}

// "qo::(anonymous namespace)::TabBarView" gives "TabBarView"; template arguments stay whole.
std::string unqualifiedName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free must release it. If demangling
    // fails, the raw name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Depth counts open brackets, so a `::` inside them does not move the start: "a::B<c::D>" sets
    // start to 3 and gives "B<c::D>".
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') ++depth;
        else if (c == '>' || c == ')') --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace

void NSClassRegistry::registerName(std::type_index type, std::string_view name) {
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    shared.names[type] = std::string(name);
}

std::string NSClassRegistry::name(std::type_index type) {
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    auto found = shared.names.find(type);
    if (found != shared.names.end()) return found->second;
    return shared.names.emplace(type, unqualifiedName(type.name())).first->second;
}
