#pragma once
// The textual form of a type: its full name with "." between the enclosing scopes ("qo.Outer.Inner").

#include <string>
#include <typeindex>
#include <typeinfo>

namespace qo {

std::string typeName(const std::type_info& type);
std::string typeName(std::type_index type);

template <class T>
std::string typeName()
{
    return typeName(typeid(T));
}

} // namespace qo
