#pragma once
// A "string" child with the key "keyEquivalent", of a button cell or a menu item. Return, Escape, Tab and the
// delete keys are stored in base 64 ("base64-UTF8"), broken over lines: the key is decoded, and one that is
// not base 64 or not UTF-8 is refused, reported and written nowhere.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

namespace ondrix {

class KeyEquivalentProperty : public KeyedElementProperty {
public:
    using KeyedElementProperty::KeyedElementProperty;

    // The key as text; empty until read, and for a refused one, which loses isEncodableProperty.
    const std::string& keyEquivalent() const { return keyEquivalent_; }

    bool processAttribute(const AttributeType& attribute, const std::string& value) override;
    // The key as a string literal.
    SourceCode value(const EncodingContext& context) override;

protected:
    void didValidate() override;

private:
    std::string keyEquivalent_;
};

}  // namespace ondrix
