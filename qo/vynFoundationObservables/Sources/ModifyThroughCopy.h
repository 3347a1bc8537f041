#pragma once

#include <utility>

namespace qo::detail {

// Runs the change on a copy of the value and hands the copy to assign, also
// when the change throws (the exception then goes on).
template <class Value, class Modify, class Assign>
void modifyThroughCopy(const Value& current, Modify&& modify, Assign&& assign)
{
    Value copy = current;
    try {
        modify(copy);
    } catch (...) {
        assign(std::move(copy));
        throw;
    }
    assign(std::move(copy));
}

} // namespace qo::detail
