#pragma once
// The djb2 and sdbm hashes of a string over its Unicode scalar values, with wrapping 64-bit arithmetic.
// Each is computed on its first read; an assigned value is what later reads return.

#include "Foundation/NSRange.h"

#include <optional>
#include <string>

namespace qo {

class StringHash {
public:
    explicit StringHash(std::string string) : string(std::move(string)) {}

    NSInteger djb2Hash() const;
    void setDjb2Hash(NSInteger value) { djb2Hash_ = value; }
    NSInteger sdbmHash() const;
    void setSdbmHash(NSInteger value) { sdbmHash_ = value; }

    NSInteger computeDjb2Hash() const;
    NSInteger computeSdbmHash() const;

    const std::string string;

private:
    mutable std::optional<NSInteger> djb2Hash_;
    mutable std::optional<NSInteger> sdbmHash_;
};

}  // namespace qo
