#pragma once
// Debug information of text-model objects: a dictionary with text keys whose values are texts,
// integers, lists or nested dictionaries. For logging and inspection only.

#include "Foundation/NSRange.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace qo {

struct DebugValue;
using DebugInfo = std::map<std::string, DebugValue>;

struct DebugValue {
    using List = std::vector<DebugValue>;
    std::variant<std::string, NSInteger, List, DebugInfo> value;

    DebugValue(std::string text) : value(std::move(text)) {}
    DebugValue(const char* text) : value(std::string(text)) {}
    DebugValue(NSInteger number) : value(number) {}
    DebugValue(List list) : value(std::move(list)) {}
    DebugValue(DebugInfo dictionary) : value(std::move(dictionary)) {}

    // A compact text form: texts quoted, lists in brackets, dictionaries in braces with sorted keys.
    std::string description() const;

    friend bool operator==(const DebugValue&, const DebugValue&) = default;
};

std::string description(const DebugInfo& info);

}  // namespace qo
