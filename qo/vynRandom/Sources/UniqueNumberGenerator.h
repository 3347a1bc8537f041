#pragma once
// Hands out value, value + 1, value + 2, … Not guarded: a generator shared by threads needs its owner's lock.
namespace qo {

template <class T>
class UniqueNumberGenerator {
public:
  explicit UniqueNumberGenerator(T value) : value_(value) {}

  T value() const { return value_; }
  T next() {
    T current = value_;
    value_ = value_ + T(1);
    return current;
  }

private:
  T value_;
};

}  // namespace qo
