/*
 * Builds a password by walking a fixed row of alphabet pointers and appending one independent
 * uniform draw for each.
 */
#include "vynRandom/QORPasswordGenerator.h"

#include "vynRandom/UniformDraw.h"

namespace qo {

std::string QORPasswordGenerator::generate() const {
  const auto upper = random_detail::characters(UC);
  const auto lower = random_detail::characters(LC);
  const auto digits = random_detail::characters(NUM);
  // A null entry stands for a literal hyphen, so the row's length is also the password's length.
  const std::vector<std::string>* shape[] = {&lower, &lower, &digits, nullptr, &lower, &lower,
                                             &digits, nullptr, &lower, &upper, &digits};
  std::string result;
  for (const auto* alphabet : shape) {
    if (alphabet)
      random_detail::appendDraw(result, *alphabet);
    else
      result += '-';
  }
  return result;
}

}  // namespace qo
