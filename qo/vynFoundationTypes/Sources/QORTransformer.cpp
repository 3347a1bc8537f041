#include "vynFoundationTypes/QORTransformer.h"

#include "vynFoundationTypes/CommentNode.h"
#include "vynFoundationTypes/QORTextIndex.h"
#include "vynFoundationTypes/TagNode.h"
#include "vynFoundationTypes/TextKitLog.h"

#include "vynRuntime/RuntimeInfo.h"

namespace qo {

QORTransformer::QORTransformer(Data data) : QORTransformer(data, std::make_unique<NSXMLParser>(data)) {}

QORTransformer::QORTransformer(const URL& url) : QORTransformer(Data::contentsOfURL(url)) {}

QORTransformer::QORTransformer(Data data, std::unique_ptr<NSXMLParser> parser)
    : parser_(std::move(parser)), data_(std::move(data)) {
  parser_->setDelegate(this);
}

QORTransformer::~QORTransformer() {
  textKitLog()->traceDeinitIf([] { return !RuntimeInfo::isUnitTesting(); });
}

const NSString& QORTransformer::nsString() {
  if (!nsString_)
    nsString_ = NSString(string_);
  return *nsString_;
}

const QORTextString& QORTransformer::textString() {
  if (!textString_)
    textString_ = std::make_unique<QORTextString>(nsString(), QORTextMode::unicodeScalars, QORTextStringParsingMode::regexes);
  return *textString_;
}

std::shared_ptr<Node> QORTransformer::transform() {
  std::optional<NSString> text = NSString::decodingUTF8(data_.view());
  if (!text)
    throw Data::Error::unableToEncodeToStringUsingEncoding(NSStringEncoding::utf8);
  string_ = std::string(data_.view());
  nsString_ = std::move(text);
  parser_->parse();
  if (transformerError_)
    throw *transformerError_;
  if (const std::optional<NSXMLParser::Error>& error = parser_->parserError())
    throw *error;
  if (stack_.empty() && tree_)
    return tree_;
  throw QORTransformerError::invalidState();
}

void QORTransformer::record(QORTransformerError error) {
  if (!transformerError_)
    transformerError_ = std::move(error);
  parser_->abortParsing();
}

NSInteger QORTransformer::currentPosition() {
  if (transformerError_)
    return -1;
  NSInteger line = parser_->lineNumber();
  NSInteger column = parser_->columnNumber();
  std::optional<NSInteger> scalar = textString().absolutePosition(line - 1, column - 1);
  if (!scalar) {
    record(QORTransformerError::unableToResolveAbsolutePosition(line, column));
    return -1;
  }
  // A negative column gives an offset before the text, which no view can place.
  std::optional<NSInteger> utf16;
  if (*scalar >= 0 && *scalar <= textString().length())
    utf16 = QORTextIndex::convert(*scalar, QORTextMode::unicodeScalars, QORTextMode::utf16, nsString());
  if (!utf16) {
    record(QORTransformerError::unableToConvertAbsolutePositionToUtf16Representation(line, column));
    return -1;
  }
  return *utf16;
}

// Searches compare UTF-16 code units, which for names as the parser reports them (as written)
// finds exactly the written tag.
std::optional<NSRange> QORTransformer::searchBackward(const NSString& target, NSInteger position) {
  NSInteger lower = std::min(elementSearchLowerBound_, position);
  NSRange found = nsString().rangeOfString(target, NSString::CompareOptions::backwards | NSString::CompareOptions::literal,
                                           NSRange(lower, position - lower));
  if (found.location == NSNotFound)
    return std::nullopt;
  return found;
}

std::optional<NSRange> QORTransformer::searchForward(const NSString& target, NSInteger position) {
  NSRange found = nsString().rangeOfString(target, NSString::CompareOptions::literal,
                                           NSRange(position, nsString().length() - position));
  if (found.location == NSNotFound)
    return std::nullopt;
  return found;
}

void QORTransformer::parserDidStartDocument(NSXMLParser&) {
  NSInteger position = currentPosition();
  if (position < 0)
    return;
  elementSearchLowerBound_ = position;
}

void QORTransformer::didStartElement(NSXMLParser& parser, const std::string& elementName, const Attributes& attributes) {
  NSInteger position = currentPosition();
  if (position < 0)
    return;
  std::optional<NSRange> start = searchBackward(NSString("<" + elementName), position);
  if (!start)
    return record(QORTransformerError::unableToFindOpeningTagStartLocation(elementName, parser.lineNumber(),
                                                                          parser.columnNumber()));
  static const NSString tagEnd(">");
  std::optional<NSRange> close = searchForward(tagEnd, position);
  if (!close)
    return record(QORTransformerError::unableToFindOpeningTagEndLocation(elementName, parser.lineNumber(),
                                                                        parser.columnNumber()));
  NSInteger end = NSMaxRange(*close);
  elementSearchLowerBound_ = end;
  NodeAttributes nodeAttributes;
  for (const auto& [name, value] : attributes)
    nodeAttributes.set(name, value);
  stack_.push_back(std::make_shared<TagNode>(elementName, std::move(nodeAttributes), NodeLocalion{start->location, end}));
  openChildren_.emplace_back();
  characters_.reset();
}

void QORTransformer::foundCharacters(NSXMLParser&, const std::string& string) {
  NSInteger position = currentPosition();
  if (position < 0)
    return;
  elementSearchLowerBound_ = position;
  characters_ = characters_.value_or("") + string;
}

void QORTransformer::foundComment(NSXMLParser& parser, const std::string& comment) {
  NSInteger position = currentPosition();
  if (position < 0)
    return;
  static const NSString commentStart("<!--");
  std::optional<NSRange> start = searchBackward(commentStart, position);
  if (!start)
    return record(QORTransformerError::unableToFindCommentStartLocation(parser.lineNumber(), parser.columnNumber()));
  auto node = std::make_shared<CommentNode>(comment, NodeLocalion{start->location, position});
  if (!stack_.empty()) {
    node->setParent(stack_.back());
    openChildren_.back().push_back(node);
  }
  characters_.reset();
  elementSearchLowerBound_ = position;
}

void QORTransformer::didEndElement(NSXMLParser& parser, const std::string& elementName) {
  NSInteger position = currentPosition();
  if (position < 0 || stack_.empty())
    return;
  std::shared_ptr<Node> element = stack_.back();
  std::vector<std::shared_ptr<Node>> children = std::move(openChildren_.back());
  stack_.pop_back();
  openChildren_.pop_back();
  if (position != element->locationStart().end) {
    std::optional<NSRange> start = searchBackward(NSString("</" + elementName), position);
    if (!start)
      return record(QORTransformerError::unableToFindClosingTagStartLocation(elementName, parser.lineNumber(),
                                                                            parser.columnNumber()));
    element->setLocationEnd(NodeLocalion{start->location, position});
  }
  elementSearchLowerBound_ = position;
  if (children.empty())
    static_cast<TagNode&>(*element).setText(characters_);
  else
    element->setNodes(std::move(children));
  characters_.reset();
  if (stack_.empty()) {
    tree_ = element;
    return;
  }
  element->setParent(stack_.back());
  openChildren_.back().push_back(element);
}

} // namespace qo
