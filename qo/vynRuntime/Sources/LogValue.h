#pragma once
// A detail value of a log line: its printed text, or absent.

#include "vynRuntime/Describing.h"

#include <map>
#include <optional>
#include <string>
#include <type_traits>

namespace qo {

class LogValue {
public:
    LogValue(std::nullopt_t) {}
    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, LogValue>)
    LogValue(const T& value) : text_(describing(value))
    {
    }
    template <class T>
    LogValue(const std::optional<T>& value)
    {
        if (value)
            text_ = describing(*value);
    }

    const std::optional<std::string>& text() const { return text_; }

private:
    std::optional<std::string> text_;
};

// Keys and values of a log line's details; sorted when printed.
using LogDetails = std::map<std::string, LogValue>;

} // namespace qo
