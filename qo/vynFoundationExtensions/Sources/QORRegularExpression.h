#pragma once
// Typed front ends over a compiled regular expression (`ext(expression)`): is there a match, the
// text with every match replaced, and the matches with their groups as UTF-16 ranges or as ranges
// of character positions. An absent range means the whole text.
#include "vynTypes/InstanceHolder.h"

#include "Foundation/NSRegularExpression.h"

#include <memory>
#include <optional>
#include <vector>

namespace qo {
namespace QORRegularExpression {

using Expression = std::shared_ptr<NSRegularExpression>;
using CharacterRange = NSString::IndexRange;

class Matches : public InstanceHolder<Expression> {
public:
  using InstanceHolder<Expression>::InstanceHolder;

  // Per match, in order: the whole match, then each group (location NSNotFound when it took no part).
  std::vector<std::vector<NSRange>> ranges(const NSString& in, unsigned options = 0,
                                           std::optional<NSRange> range = std::nullopt) const;
};

class IndexableMatches : public InstanceHolder<Expression> {
public:
  using InstanceHolder<Expression>::InstanceHolder;

  std::vector<std::vector<NSRange>> nsRanges(const NSString& in, unsigned options = 0,
                                             std::optional<CharacterRange> range = std::nullopt) const;
  // The same ranges as positions; a group that took no part gives none.
  std::vector<std::vector<std::optional<CharacterRange>>> ranges(const NSString& in, unsigned options = 0,
                                                                 std::optional<CharacterRange> range = std::nullopt) const;
};

class Main : public InstanceHolder<Expression> {
public:
  using InstanceHolder<Expression>::InstanceHolder;

  virtual Matches matches() const { return Matches(instance()); }
  IndexableMatches indexableMatches() const { return IndexableMatches(instance()); }
  bool hasMatch(const NSString& in, unsigned options = 0, std::optional<CharacterRange> range = std::nullopt) const;
  NSString replacingMatches(const NSString& in, const NSString& withTemplate, unsigned options = 0,
                            std::optional<CharacterRange> range = std::nullopt) const;
};

} // namespace QORRegularExpression

inline QORRegularExpression::Main ext(const std::shared_ptr<NSRegularExpression>& expression) {
  return QORRegularExpression::Main(expression);
}

} // namespace qo
