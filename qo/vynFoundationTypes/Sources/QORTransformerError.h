/*
 * Declares one exception type for every failure, told apart by kind() and not by subclasses.
 * Errors are made through the named static functions, each of which fixes the kind, the message
 * and which optional details are filled in. A handler can catch std::runtime_error for the text
 * alone, or this type to read the details.
 */
#pragma once
// Why the XML reader could not locate a tag or a comment, with the parser's 1-based line and column.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace qo {

class QORTransformerError : public std::runtime_error {
public:
  enum class Kind {
    unableToResolveAbsolutePosition,
    unableToConvertAbsolutePositionToUtf16Representation,
    unableToFindOpeningTagStartLocation,
    unableToFindOpeningTagEndLocation,
    unableToFindClosingTagStartLocation,
    unableToFindCommentStartLocation,
    invalidState,
  };

  static QORTransformerError unableToResolveAbsolutePosition(std::int64_t line, std::int64_t column);
  static QORTransformerError unableToConvertAbsolutePositionToUtf16Representation(std::int64_t line,
                                                                                  std::int64_t column);
  static QORTransformerError unableToFindOpeningTagStartLocation(std::string tagName, std::int64_t line,
                                                                 std::int64_t column);
  static QORTransformerError unableToFindOpeningTagEndLocation(std::string tagName, std::int64_t line,
                                                               std::int64_t column);
  static QORTransformerError unableToFindClosingTagStartLocation(std::string tagName, std::int64_t line,
                                                                 std::int64_t column);
  static QORTransformerError unableToFindCommentStartLocation(std::int64_t line, std::int64_t column);
  static QORTransformerError invalidState();

  Kind kind() const { return kind_; }
  // Set for the three tag kinds and empty for the rest. The reference is valid only as long as the
  // error itself.
  const std::optional<std::string>& tagName() const { return tagName_; }
  // Empty only for invalidState, as is column(), so check before dereferencing.
  std::optional<std::int64_t> line() const { return line_; }
  std::optional<std::int64_t> column() const { return column_; }
  // The message; also the localized description.
  std::string description() const { return what(); }

private:
  // Private so that a kind cannot be paired with the wrong details or message; a new kind needs
  // its own static function.
  QORTransformerError(Kind kind, std::optional<std::string> tagName, std::optional<std::int64_t> line,
                      std::optional<std::int64_t> column, const std::string& message);

  Kind kind_;
  std::optional<std::string> tagName_;
  std::optional<std::int64_t> line_;
  std::optional<std::int64_t> column_;
};

} // namespace qo
