#pragma once
// A box that refers to an object without owning it; the object must outlive every read.

namespace qo {

template <class T>
class CUnownedRefHolder {
public:
    explicit CUnownedRefHolder(T& object) : ø(object) {}

    T& ø;
};

}  // namespace qo
