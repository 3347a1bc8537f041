#pragma once
// The text of a "string" child tag, as written; SourceCode::stringValue escapes it for a literal.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"

namespace ondrix::E {

class StringText : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    const std::string& text() const { return text_; }

protected:
    void didProcess() override;

private:
    std::string text_;
};

}  // namespace ondrix::E
