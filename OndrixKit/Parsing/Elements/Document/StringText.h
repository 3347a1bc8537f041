#pragma once
// The text of a "string" child tag, made ready for a string literal of the generated code.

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
