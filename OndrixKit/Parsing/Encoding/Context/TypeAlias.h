#pragma once
// One typealias line of a generated file: a custom class named in the document and the platform
// class it stands for.

#include "OndrixKit/Parsing/Encoding/SourceIdentity.h"

#include <string>
#include <vector>

namespace ondrix {

struct TypeAlias {
    std::string name;
    std::string type;

    friend bool operator==(const TypeAlias&, const TypeAlias&) = default;
};

// The aliases with repeats removed, first occurrences kept in order.
std::vector<TypeAlias> distinctTypeAliases(const std::vector<TypeAlias>& aliases);

// "typealias <name> = <type> // This line generated only when running Tests" as plain text, sorted,
// without the alias of the class itself, followed by an empty line. Written only inside a unit-test
// host; nothing otherwise or when no alias is left.
std::vector<SourceIdentityPtr> typeAliasLines(const std::vector<TypeAlias>& aliases, const std::string& className,
                                              const std::string& superClass);

}  // namespace ondrix
