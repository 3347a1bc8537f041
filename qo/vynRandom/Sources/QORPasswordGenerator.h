#pragma once
// Passwords of the shape "ll9-ll9-lU9", without the easily confused O, l, o and 0.
#include <string>

namespace qo {

struct QORPasswordGenerator {
  const std::string UC = "ABCDEFGHIJKLMNPQRSTUVWXYZ";
  const std::string LC = "abcdefghijkmnpqrstuvwxyz";
  const std::string NUM = "123456789";

  // 11 characters: lower, lower, digit, "-", lower, lower, digit, "-", lower, upper, digit.
  std::string generate() const;
};

}  // namespace qo
