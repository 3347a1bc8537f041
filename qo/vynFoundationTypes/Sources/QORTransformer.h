#pragma once
// Reads the bytes of an XML document into the located node tree: one TagNode per element and one
// CommentNode per comment inside the root, each with the UTF-16 offsets of its tags in the text.
// The platform parser reports events with its place; the reader turns that into offsets and finds the
// exact tag ends by searching the text around them. One reader serves one document.
#include "vynFoundationTypes/Node.h"
#include "vynFoundationTypes/QORTextString.h"
#include "vynFoundationTypes/QORTransformerError.h"

#include "Foundation/Data.h"
#include "Foundation/NSXMLParser.h"

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class URL;

namespace qo {

// Its own parser reports views of its buffers (NSXMLParserEvents) with the place as a scalar offset; a
// parser of the caller's may instead call the delegate with lines and columns.
class QORTransformer : public NSXMLParserDelegate, private NSXMLParserEvents {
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
  const std::optional<std::string>& characters() const;
  // The document's bytes once transform() has read them as UTF-8; empty before.
  std::string_view string() const;
  const NSString& nsString();
  // The text's lines counted in Unicode scalars, as the parser counts its columns.
  const QORTextString& textString();
  const std::optional<QORTransformerError>& transformerError() const { return transformerError_; }
  NSInteger elementSearchLowerBound() const { return unit(elementSearchLowerBound_); }

  // The parser's place as a UTF-16 offset of the text; -1 once an error has been recorded.
  NSInteger currentPosition();

  void parserDidStartDocument(NSXMLParser& parser) override;
  void didStartElement(NSXMLParser& parser, const std::string& elementName, const Attributes& attributes) override;
  void didEndElement(NSXMLParser& parser, const std::string& elementName) override;
  void foundCharacters(NSXMLParser& parser, const std::string& string) override;
  void foundComment(NSXMLParser& parser, const std::string& comment) override;

private:
  using Attribute = NSXMLParserEvents::Attribute;

  void startDocument(NSXMLParser& parser) override;
  void startElement(NSXMLParser& parser, std::string_view name, std::span<const Attribute> attributes) override;
  void endElement(NSXMLParser& parser, std::string_view name) override;
  void characters(NSXMLParser& parser, std::string_view text) override;
  void comment(NSXMLParser& parser, std::string_view text) override;

  // The handlers of both interfaces, at a place already resolved to a byte offset (-1 after an error).
  void startDocumentAt(NSInteger position);
  // Names that are unique need no search for an earlier one.
  void startElementAt(NSInteger position, NSXMLParser& parser, std::string_view name,
                      std::span<const Attribute> attributes, bool uniqueNames);
  void endElementAt(NSInteger position, NSXMLParser& parser, std::string_view name);
  void charactersAt(NSInteger position, std::string_view text);
  void commentAt(NSInteger position, NSXMLParser& parser, std::string_view text);

  // The text's offsets in bytes, scalars and UTF-16 units, related through the scalars that are not ASCII
  // (between them, one byte is one scalar and one unit). Built in one pass that also checks the UTF-8.
  struct TextOffsets {
    // Where a scalar that is not ASCII ends, in each count.
    struct Wide {
      std::uint32_t byteEnd;
      std::uint32_t scalarEnd;
      std::uint32_t unitEnd;
    };
    std::vector<Wide> wide;
    NSInteger scalars = 0;
    bool endsWithLineEnd = false;

    // False for bytes that are not UTF-8.
    bool read(std::string_view bytes);
    NSInteger byteOfScalar(NSInteger scalar) const;
    NSInteger unitOfScalar(NSInteger scalar) const;
    NSInteger unitOfByte(NSInteger byte) const;

  private:
    // The number of wide scalars that end at or before the offset, in the count the member gives. The
    // places of a parse mostly increase, so the search starts from the last answer for each count.
    std::size_t endedBefore(NSInteger offset, std::uint32_t Wide::*count, std::size_t& hint) const;
    mutable std::size_t scalarHint_ = 0;
    mutable std::size_t byteHint_ = 0;
  };

  // The text's lines as the parser counts them ("\r\n", "\n" and "\r" end a line), in Unicode scalars:
  // built in one pass, for places that the parser gives only as a line and a column.
  struct ScalarLines {
    std::vector<NSInteger> starts;
    std::vector<NSInteger> lengths;
    NSInteger scalars = 0;

    // From the bytes of a text that is valid UTF-8.
    explicit ScalarLines(std::string_view utf8);
    // The line's start plus the column, for an existing line and a column up to the line's length.
    std::optional<NSInteger> absolutePosition(NSInteger line, NSInteger column) const;

  private:
    void endLine(NSInteger scalar);
    void finish(NSInteger scalar, bool empty);
  };

  const ScalarLines& scalarLines();
  // The parser's line and column as a scalar offset, or none once an error has been recorded.
  std::optional<NSInteger> currentScalar();
  // A scalar offset checked as the line table checks it, as a byte offset; -1 once an error has been recorded.
  NSInteger bytePosition(NSXMLParser& parser, std::optional<std::int64_t> scalar);
  // The place of an event of the reader's own interface as a byte offset: the parser's own byte offset where it
  // gives one, checked as above; -1 once an error has been recorded.
  NSInteger eventPosition(NSXMLParser& parser);
  NSInteger unit(NSInteger byte) const { return offsets_.unitOfByte(byte); }
  void record(QORTransformerError error);
  // Nearest occurrence before the byte position, not before the lower bound; byte offsets.
  // The target is the lead ("<", "</", "<!--") followed by the name.
  std::optional<NSRange> searchBackward(std::string_view lead, std::string_view name, NSInteger position);
  std::optional<NSRange> searchForward(std::string_view target, NSInteger position);

  std::unique_ptr<NSXMLParser> parser_;
  std::vector<std::shared_ptr<Node>> stack_;
  // The children of the open elements, innermost last, and where each open element's children begin: an
  // element that closes takes its own in a list of their exact size.
  std::vector<std::shared_ptr<Node>> openChildren_;
  std::vector<std::size_t> childrenStarts_;
  // Where the nodes, their counts, attribute lists and the texts that are not the document's bytes as
  // written are kept, in blocks, with the document's bytes and one copy of each attribute name: each node
  // keeps it alive, and it is released at once when the last node of the tree has gone.
  struct TreeStore;
  std::shared_ptr<TreeStore> store_;
  std::shared_ptr<Node> tree_;
  // The character data since the last tag or comment: while it is one stretch of the text as written, only
  // where that lies (the bytes [start, end)), copied when it is asked for or when it goes into a node.
  mutable std::optional<std::string> characters_;
  struct Stretch {
    NSInteger start;
    NSInteger end;
  };
  mutable std::optional<Stretch> charactersInText_;
  // The character data as a view that lives as long as the tree: none when there is none.
  std::optional<std::string_view> keptCharacters();
  // A text of the parser's as a view that lives as long as the tree: the bytes themselves where it is a
  // view of them, else a copy in the store.
  std::string_view kept(std::string_view text);
  void resetCharacters();
  Data data_;
  std::optional<NSString> nsString_;
  std::unique_ptr<QORTextString> textString_;
  std::unique_ptr<ScalarLines> scalarLines_;
  // Whether the bytes have been read as UTF-8 text; searches and tables read them directly.
  bool textIsBytes_ = false;
  TextOffsets offsets_;
  std::optional<QORTransformerError> transformerError_;
  // In bytes.
  NSInteger elementSearchLowerBound_ = 0;
};

} // namespace qo
