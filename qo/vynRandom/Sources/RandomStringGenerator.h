#pragma once
// Strings of independent, uniform draws from a vocabulary of characters.
#include <optional>
#include <string>
#include <vector>

namespace qo {

class RandomStringGenerator {
public:
  static constexpr const char* defaultVocabulary = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

  explicit RandomStringGenerator(std::optional<std::string> vocabulary = std::nullopt);

  const std::string& vocabulary() const { return vocabulary_; }
  // `length` characters; empty when the vocabulary is empty. The length must not be negative.
  std::string generate(long length) const;

private:
  std::string vocabulary_;
  std::vector<std::string> characters_;
};

}  // namespace qo
