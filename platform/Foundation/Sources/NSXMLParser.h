#pragma once
// An event-driven XML parser over a document's bytes. It reports elements,
// character data and comments to its delegate, with its current line and column
// counted in Unicode scalars, where CRLF, LF and a lone CR each end a line.
//
// It never reads anything outside the bytes it is given: no network, no DTD
// loading, and external entities are refused. Internal entities are substituted
// (so "&amp;" reads as "&"), with their expansion bounded by the parser.
#include "Foundation/Data.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class NSXMLParser;

// The parser's events as views of its own buffers, for readers that keep only what they need: a view lasts
// only for the call, unless it lies within the bytes the parser was given, which attribute values read as
// written may do; such a view lasts as long as those bytes. The delegate below is served through this
// interface, with copies.
class NSXMLParserEvents {
public:
  struct Attribute {
    std::string_view name;
    std::string_view value;
  };

  virtual ~NSXMLParserEvents() = default;
  virtual void startDocument(NSXMLParser&) {}
  // As for the delegate: names as written, attributes in document order.
  virtual void startElement(NSXMLParser&, std::string_view /*name*/, std::span<const Attribute> /*attributes*/) {}
  virtual void endElement(NSXMLParser&, std::string_view /*name*/) {}
  virtual void characters(NSXMLParser&, std::string_view /*text*/) {}
  virtual void comment(NSXMLParser&, std::string_view /*text*/) {}
};

class NSXMLParserDelegate {
public:
  // Attributes in document order, each a qualified name and its value.
  using Attributes = std::vector<std::pair<std::string, std::string>>;

  virtual ~NSXMLParserDelegate() = default;
  virtual void parserDidStartDocument(NSXMLParser&) {}
  // Names arrive as written, with any prefix; namespace declarations are attributes.
  virtual void didStartElement(NSXMLParser&, const std::string& /*elementName*/,
                               const Attributes& /*attributes*/) {}
  virtual void didEndElement(NSXMLParser&, const std::string& /*elementName*/) {}
  // Character data, possibly in several runs; line ends arrive as LF.
  virtual void foundCharacters(NSXMLParser&, const std::string& /*string*/) {}
  virtual void foundComment(NSXMLParser&, const std::string& /*comment*/) {}
};

class NSXMLParser {
public:
  // The first fatal error of a parse, or the abort of its delegate.
  class Error : public std::runtime_error {
  public:
    static constexpr int delegateAbortedParse = 512;

    Error(int code, std::int64_t line, std::int64_t column, const std::string& reason);

    int code() const { return code_; }
    std::int64_t line() const { return line_; }
    std::int64_t column() const { return column_; }
    const std::string& reason() const { return reason_; }

  private:
    int code_;
    std::int64_t line_;
    std::int64_t column_;
    std::string reason_;
  };

  explicit NSXMLParser(Data data);
  virtual ~NSXMLParser();
  NSXMLParser(const NSXMLParser&) = delete;
  NSXMLParser& operator=(const NSXMLParser&) = delete;

  // The delegate is not owned; it must outlive the parse.
  NSXMLParserDelegate* delegate() const { return delegate_; }
  void setDelegate(NSXMLParserDelegate* delegate) { delegate_ = delegate; }
  // Events, when set, go to this reader instead of the delegate. Not owned; it must outlive the parse.
  void setEvents(NSXMLParserEvents* events) { events_ = events; }

  // Parses the bytes, calling the delegate synchronously; false after an error
  // or an abort. An exception thrown by the delegate stops the parse and is
  // passed on. A parser runs once.
  virtual bool parse();
  // Stops a running parse: no further events arrive and parse() returns.
  virtual void abortParsing();

  virtual const std::optional<Error>& parserError() const { return error_; }

  // The current place, both counted from 1.
  virtual std::int64_t lineNumber() const;
  virtual std::int64_t columnNumber() const;
  // The same place as an offset in Unicode scalars from the start of the bytes, during a parse; none where
  // the place is not one of the bytes' lines (then only the line and column describe it).
  std::optional<std::int64_t> scalarOffset() const;
  // The place of the event being delivered as a byte offset into the bytes: exact, where the line and column
  // count scalars. None outside an event, and where the parser reads the bytes through a conversion.
  std::optional<std::int64_t> byteOffset() const;

  struct Impl;

private:
  struct Place {
    std::int64_t line = 1;
    std::int64_t column = 1;
  };
  Place currentPlace() const;

  Data data_;
  NSXMLParserDelegate* delegate_ = nullptr;
  NSXMLParserEvents* events_ = nullptr;
  std::optional<Error> error_;
  std::unique_ptr<Impl> impl_;
  bool hasRun_ = false;
  friend struct Impl;
};
