#pragma once
// Documents written inline as XML for the element factory, container, view and property tests.

#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"

#include <memory>
#include <string>
#include <string_view>

namespace ondrix::test {

// The whole document element built from XML text.
std::shared_ptr<DocumentElement> parseDocument(std::string_view xml);
// A "document" tag of the runtime ("MacOSX.Cocoa", "iOS.CocoaTouch", …) around the body.
std::string documentXML(std::string_view runtime, std::string_view body);
// A document whose "objects" container holds the body.
std::shared_ptr<DocumentElement> parseObjects(std::string_view runtime, std::string_view body);

// Swift 5 and a three-space indentation.
class TestEncodingContext : public EncodingContext {
public:
    SwiftVersion swiftVersion() const override { return SwiftVersion::v5_0_0; }
    const std::string& indent() const override { return indent_; }

private:
    std::string indent_ = "   ";
};

}  // namespace ondrix::test
