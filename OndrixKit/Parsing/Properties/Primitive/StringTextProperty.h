#pragma once
// A keyed "string" child: its text as a Swift string literal.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

namespace ondrix {

class StringTextProperty : public KeyedElementProperty {
public:
    using KeyedElementProperty::KeyedElementProperty;

    // The text as written; it is escaped when the literal is made.
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    SourceCode value(const EncodingContext& context) override;

protected:
    void didValidate() override;

private:
    std::string text_;
};

}  // namespace ondrix
