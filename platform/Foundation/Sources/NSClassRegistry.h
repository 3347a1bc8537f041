#pragma once
// Class names as the platform writes them (NSStringFromClass): a registered name, or else the C++ class name
// without its namespaces, so the name does not depend on where the class is declared.

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

class NSClassRegistry {
public:
    // Gives a class its platform name; a later registration of the same class replaces the earlier one.
    static void registerName(std::type_index type, std::string_view name);

    static std::string name(std::type_index type);
};

inline std::string NSStringFromClass(const std::type_info& type) { return NSClassRegistry::name(type); }

template <class T>
std::string NSStringFromClass() {
    return NSClassRegistry::name(typeid(T));
}
