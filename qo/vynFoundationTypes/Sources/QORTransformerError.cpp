/*
 * Builds the exceptions through which a failed position lookup is reported. Each static function
 * picks a Kind, composes the full English message and hands both to the private constructor, which
 * gives the message to std::runtime_error for what() and stores the rest for the accessors. The
 * two local helpers share the wording: one renders the cursor position, the other the sentence
 * naming a tag.
 */
#include "vynFoundationTypes/QORTransformerError.h"

namespace qo {
namespace {

std::string at(std::int64_t line, std::int64_t column) {
  return std::to_string(line) + ":" + std::to_string(column) + ".";
}

std::string tag(const std::string& name, const char* which) {
  return "Unable to find tag \"" + name + "\" " + which + " absolute position at cursor at ";
}

} // namespace

QORTransformerError::QORTransformerError(Kind kind, std::optional<std::string> tagName, std::optional<std::int64_t> line,
                                         std::optional<std::int64_t> column, const std::string& message)
    : std::runtime_error(message), kind_(kind), tagName_(std::move(tagName)), line_(line), column_(column) {}

QORTransformerError QORTransformerError::unableToResolveAbsolutePosition(std::int64_t line, std::int64_t column) {
  return {Kind::unableToResolveAbsolutePosition, std::nullopt, line, column,
          "Unable to resolve absolute position from cursor at " + at(line, column)};
}

QORTransformerError QORTransformerError::unableToConvertAbsolutePositionToUtf16Representation(std::int64_t line,
                                                                                              std::int64_t column) {
  return {Kind::unableToConvertAbsolutePositionToUtf16Representation, std::nullopt, line, column,
          "Unable to convert absolute position to UTF16 representation from cursor at " + at(line, column)};
}

QORTransformerError QORTransformerError::unableToFindOpeningTagStartLocation(std::string tagName, std::int64_t line,
                                                                             std::int64_t column) {
  // Composed before the return because a braced list is evaluated left to right: built inside it,
  // the message would read tagName after it had been moved from.
  std::string message = tag(tagName, "opening start") + at(line, column);
  return {Kind::unableToFindOpeningTagStartLocation, std::move(tagName), line, column, message};
}

QORTransformerError QORTransformerError::unableToFindOpeningTagEndLocation(std::string tagName, std::int64_t line,
                                                                           std::int64_t column) {
  std::string message = tag(tagName, "opening end") + at(line, column);
  return {Kind::unableToFindOpeningTagEndLocation, std::move(tagName), line, column, message};
}

QORTransformerError QORTransformerError::unableToFindClosingTagStartLocation(std::string tagName, std::int64_t line,
                                                                             std::int64_t column) {
  // As above, the name has to be read here, before the next statement moves it away.
  std::string message = tag(tagName, "closing start") + at(line, column);
  return {Kind::unableToFindClosingTagStartLocation, std::move(tagName), line, column, message};
}

QORTransformerError QORTransformerError::unableToFindCommentStartLocation(std::int64_t line, std::int64_t column) {
  return {Kind::unableToFindCommentStartLocation, std::nullopt, line, column,
          "Unable to find absolute position of comment start from cursor at " + at(line, column)};
}

// Has no cursor to report, so tagName(), line() and column() are all empty on this error.
QORTransformerError QORTransformerError::invalidState() {
  return {Kind::invalidState, std::nullopt, std::nullopt, std::nullopt, "Unexpected state after transformation."};
}

} // namespace qo
