#pragma once
// Hands out prefix + "0" + suffix, prefix + "1" + suffix, … Not guarded, like its number generator.
#include "vynRandom/UniqueNumberGenerator.h"

#include <cstdint>
#include <string>

namespace qo {

class UniqueStringGenerator {
public:
  UniqueStringGenerator(std::string prefix, std::string suffix)
      : pefix_(std::move(prefix)), suffix_(std::move(suffix)) {}

  const std::string& pefix() const { return pefix_; }
  const std::string& suffix() const { return suffix_; }
  std::string next() { return pefix_ + std::to_string(generator_.next()) + suffix_; }

private:
  UniqueNumberGenerator<std::int64_t> generator_{0};
  std::string pefix_;
  std::string suffix_;
};

}  // namespace qo
