#pragma once
// Shared pieces of the value-property tests: a fixed encoding context and an owning element.

#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include <functional>
#include <string>
#include <vector>

namespace ondrix::test {

class ValueEncodingContext : public EncodingContext {
public:
    SwiftVersion swiftVersion() const override { return SwiftVersion::v5_0_0; }
    const std::string& indent() const override { return indent_; }

private:
    std::string indent_ = "   ";
};

// Makes a property of kind T from an attribute text, the attribute being `attribute`.
template <class Base>
using AttributeMaker = std::function<std::shared_ptr<Base>(const Element&, const std::string&)>;
template <class T, class Base = Property>
AttributeMaker<Base> attributeMaker(std::string attribute)
{
    return [attribute](const Element& element, const std::string& text) {
        return std::make_shared<T>(element, text, attribute);
    };
}

// The property's statement text.
std::string statementOf(Property& property);

// OndrixError::Kind indexes of the kinds the value properties record.
namespace kind {
constexpr std::size_t unableToInitialize = 1;
constexpr std::size_t unableToInitializeElement = 2;
constexpr std::size_t unknownAttributes = 4;
constexpr std::size_t missedKey = 5;
constexpr std::size_t unableToEncode = 6;
constexpr std::size_t missedAttribute = 11;
}  // namespace kind

// Kinds of the recorded errors, as OndrixError::Kind indexes.
std::vector<std::size_t> errorKinds(const std::vector<OndrixError>& errors);

struct ValueFixture {
    ScopedContext scope;
    std::shared_ptr<NonEncodableElement> owner;

    explicit ValueFixture(TargetRuntime runtime = TargetRuntime::iOS)
        : scope{std::make_shared<DocumentContext>(runtime)},
          owner(makeElement<NonEncodableElement>(tag("view"), scope.context)) {}
};

}  // namespace ondrix::test
