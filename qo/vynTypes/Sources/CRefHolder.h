#pragma once
// An immutable box around one value.

#include <utility>

namespace qo {

template <class T>
class CRefHolder {
public:
    explicit CRefHolder(T value) : ø(std::move(value)) {}
    virtual ~CRefHolder() = default;

    const T ø;
};

}  // namespace qo
