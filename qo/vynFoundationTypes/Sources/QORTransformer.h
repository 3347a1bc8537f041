#pragma once
// Reads the bytes of an XML document into the located node tree: one TagNode per element and one
// CommentNode per comment inside the root, each with the UTF-16 offsets of its tags in the text.
// The platform parser reports events with its line and column; the reader turns those into offsets
// and finds the exact tag ends by searching the text around them. One reader serves one document.
#include "vynFoundationTypes/Node.h"
#include "vynFoundationTypes/QORTextString.h"
#include "vynFoundationTypes/QORTransformerError.h"

#include "Foundation/Data.h"
#include "Foundation/NSXMLParser.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class URL;

namespace qo {

class QORTransformer : public NSXMLParserDelegate {
public:
  explicit QORTransformer(Data data);
  // Reads the whole file; a read error (NSError) passes on.
  explicit QORTransformer(const URL& url);
  // With a parser of the caller's over the same bytes.
  QORTransformer(Data data, std::unique_ptr<NSXMLParser> parser);
  ~QORTransformer() override;
  QORTransformer(const QORTransformer&) = delete;
  QORTransformer& operator=(const QORTransformer&) = delete;

  // The root element. Throws Data::Error for bytes that are not UTF-8 (before any parsing), a
  // QORTransformerError when a place could not be located, the parser's NSXMLParser::Error for
  // malformed XML, and invalidState when parsing ends with open elements or no root.
  std::shared_ptr<Node> transform();

  const std::vector<std::shared_ptr<Node>>& stack() const { return stack_; }
  const std::shared_ptr<Node>& tree() const { return tree_; }
  const std::optional<std::string>& characters() const { return characters_; }
  const std::string& string() const { return string_; }
  const NSString& nsString();
  // The text's lines counted in Unicode scalars, as the parser counts its columns.
  const QORTextString& textString();
  const std::optional<QORTransformerError>& transformerError() const { return transformerError_; }
  NSInteger elementSearchLowerBound() const { return elementSearchLowerBound_; }

  // The parser's place as a UTF-16 offset of the text; -1 once an error has been recorded.
  NSInteger currentPosition();

  void parserDidStartDocument(NSXMLParser& parser) override;
  void didStartElement(NSXMLParser& parser, const std::string& elementName, const Attributes& attributes) override;
  void didEndElement(NSXMLParser& parser, const std::string& elementName) override;
  void foundCharacters(NSXMLParser& parser, const std::string& string) override;
  void foundComment(NSXMLParser& parser, const std::string& comment) override;

private:
  // The text's lines as the parser counts them ("\r\n", "\n" and "\r" end a line), in Unicode scalars,
  // and the scalars that take two UTF-16 units: built in one pass, so that each event's place converts in
  // constant or logarithmic time.
  struct ScalarLines {
    std::vector<NSInteger> starts;
    std::vector<NSInteger> lengths;
    std::vector<NSInteger> pairs;
    NSInteger scalars = 0;

    explicit ScalarLines(std::u16string_view units);
    // From the bytes of a text that is valid UTF-8.
    explicit ScalarLines(std::string_view utf8);
    // The line's start plus the column, for an existing line and a column up to the line's length.
    std::optional<NSInteger> absolutePosition(NSInteger line, NSInteger column) const;
    NSInteger utf16Offset(NSInteger scalar) const;

  private:
    void endLine(NSInteger scalar);
    void finish(NSInteger scalar, bool empty);
  };

  const ScalarLines& scalarLines();
  // "<name" or "</name" in UTF-16, made once per name.
  std::u16string_view tagOpening(const std::string& elementName, bool closing);
  void record(QORTransformerError error);
  // Nearest occurrence before the position, not before the lower bound.
  std::optional<NSRange> searchBackward(std::u16string_view target, NSInteger position);
  std::optional<NSRange> searchForward(std::u16string_view target, NSInteger position);

  std::unique_ptr<NSXMLParser> parser_;
  std::vector<std::shared_ptr<Node>> stack_;
  // Children of each open element, handed to it when it closes, so that attaching stays constant time.
  std::vector<std::vector<std::shared_ptr<Node>>> openChildren_;
  std::shared_ptr<Node> tree_;
  std::optional<std::string> characters_;
  Data data_;
  std::string string_;
  std::optional<NSString> nsString_;
  std::unique_ptr<QORTextString> textString_;
  std::unique_ptr<ScalarLines> scalarLines_;
  // Whether the text is the document's bytes decoded, which the line table then reads directly.
  bool textIsBytes_ = false;
  std::unordered_map<std::string, std::u16string> openings_;
  std::unordered_map<std::string, std::u16string> closings_;
  std::optional<QORTransformerError> transformerError_;
  NSInteger elementSearchLowerBound_ = 0;
};

} // namespace qo
