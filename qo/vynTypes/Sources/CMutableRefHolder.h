#pragma once
// A mutable box around one value, shared between closures through a shared pointer.

#include <utility>

namespace qo {

template <class T>
class CMutableRefHolder {
public:
    explicit CMutableRefHolder(T value) : value(std::move(value)) {}

    T value;
};

}  // namespace qo
