#pragma once
// Elements of the text family made straight from an XML snippet, without a document around them, and
// the lines their units write.

#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Base/Element.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ondrix::test {

// The root tag of the XML text.
std::shared_ptr<qo::TagNode> nodeFromXML(std::string_view xml);

template <class T>
struct MadeElement {
    ScopedContext scope;
    std::shared_ptr<T> element;
};

// An element of class T made from the snippet's root tag in a document context of the runtime.
template <class T>
MadeElement<T> madeFromXML(std::string_view xml, TargetRuntime runtime = TargetRuntime::iOS)
{
    MadeElement<T> made{ScopedContext{std::make_shared<DocumentContext>(runtime)}, nullptr};
    made.element = makeElement<T>(nodeFromXML(xml), made.scope.context);
    return made;
}

// A three-space context of the Swift version.
class VersionContext : public EncodingContext {
public:
    explicit VersionContext(SwiftVersion version = SwiftVersion::v5_0_0) : version_(version) {}
    SwiftVersion swiftVersion() const override { return version_; }
    const std::string& indent() const override { return indent_; }

private:
    SwiftVersion version_;
    std::string indent_ = "   ";
};

// The texts of the lines the units write.
std::vector<std::string> writtenLines(const std::vector<CodeUnitPtr>& units, const EncodingContext& context);
// The messages of the errors.
std::vector<std::string> messagesOf(const std::vector<OndrixError>& errors);

}  // namespace ondrix::test
