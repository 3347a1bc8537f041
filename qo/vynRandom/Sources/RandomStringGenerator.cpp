/*
 * Splits the vocabulary into characters once, at construction, so that generate only has to draw.
 */
#include "vynRandom/RandomStringGenerator.h"

#include "vynRandom/UniformDraw.h"

#include "Foundation/Precondition.h"

namespace qo {

// The argument is moved from, so the split must read the member; this relies on vocabulary_ being
// declared before characters_.
RandomStringGenerator::RandomStringGenerator(std::optional<std::string> vocabulary)
    : vocabulary_(vocabulary ? std::move(*vocabulary) : std::string(defaultVocabulary)),
      characters_(random_detail::characters(vocabulary_)) {}

std::string RandomStringGenerator::generate(long length) const {
  // Checked before the empty-vocabulary return, so a negative length fails either way.
  precondition(length >= 0, "negative length");
  std::string result;
  if (characters_.empty()) return result;
  for (long i = 0; i < length; ++i) random_detail::appendDraw(result, characters_);
  return result;
}

}  // namespace qo
