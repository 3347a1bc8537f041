#pragma once
// Type names as recorded in document errors: the class's own name, without namespaces or enclosing
// classes ("ButtonElement" for AK::ButtonElement).

#include <string>
#include <typeinfo>

namespace ondrix {

std::string simpleTypeName(const std::type_info& type);

template <class T>
std::string simpleTypeName()
{
    return simpleTypeName(typeid(T));
}

// The dynamic class of an object.
template <class T>
std::string simpleTypeNameOf(const T& object)
{
    return simpleTypeName(typeid(object));
}

}  // namespace ondrix
