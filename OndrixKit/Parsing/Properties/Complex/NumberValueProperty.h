#pragma once
// Child tags holding one number in their "value" attribute: "integer" and "real" tags, with or without
// a key. The number is written as in the document; a text that is not a number records unableToEncode
// and gives empty code. The four kinds differ only in what a missing value records.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

namespace ondrix {

template <class Base>
class NumberValueProperty : public Base {
public:
    using Base::Base;

    const std::string& value() const { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }

    std::vector<AttributeType> acceptedKeys() const override { return {"value"}; }
    SourceCode value(const EncodingContext& context) override;

protected:
    void didValidate() override
    {
        Base::didValidate();
        if (const std::string_view* text = this->node()->attributes().find("value"))
            value_ = *text;
        else
            valueIsMissing();
    }
    // Records what the kind reports for a tag without "value"; nothing by default.
    virtual void valueIsMissing() {}
    // The source file and line its encoding checks are reported with.
    virtual const char* checkFile() const { return "OndrixKit/Parsing/Properties/Complex/NumberValueProperty"; }
    virtual int checkLine() const { return 19; }

private:
    std::string value_;
};

// An integer kind: a missing "value" is missedAttribute.
template <class Base>
class IntegerValueProperty : public NumberValueProperty<Base> {
public:
    using NumberValueProperty<Base>::NumberValueProperty;

protected:
    void valueIsMissing() override;
    int checkLine() const override { return 37; }
};

// An "integer" child read by its owner.
class IntegerProperty : public IntegerValueProperty<ElementProperty> {
public:
    using IntegerValueProperty::IntegerValueProperty;

protected:
    const char* checkFile() const override { return "OndrixKit/Parsing/Properties/Complex/IntegerProperty"; }
};

// A keyed "integer" child.
class KeyedIntegerProperty : public IntegerValueProperty<KeyedElementProperty> {
public:
    using IntegerValueProperty::IntegerValueProperty;

protected:
    const char* checkFile() const override { return "OndrixKit/Parsing/Properties/Complex/KeyedIntegerProperty"; }
};

// A "real" child read by its owner; a missing "value" records nothing until it is encoded.
class RealProperty : public NumberValueProperty<ElementProperty> {
public:
    using NumberValueProperty::NumberValueProperty;

protected:
    const char* checkFile() const override { return "OndrixKit/Parsing/Properties/Complex/RealProperty"; }
};

// A keyed "real" child; a missing "value" is unableToInitializeElement.
class KeyedRealProperty : public NumberValueProperty<KeyedElementProperty> {
public:
    using NumberValueProperty::NumberValueProperty;

protected:
    void valueIsMissing() override;
    const char* checkFile() const override { return "OndrixKit/Parsing/Properties/Complex/KeyedRealProperty"; }
};

}  // namespace ondrix
