#pragma once
// Child tags holding one number in their "value" attribute: "integer" and "real" tags, with or without
// a key. The number is written as in the document. The four kinds differ only in what a missing or
// empty value records.

#include "OndrixKit/Parsing/Properties/Element/ElementProperty.h"

namespace ondrix {

template <class Base>
class NumberValueProperty : public Base {
public:
    using Base::Base;

    const std::string& value() const { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }

    std::vector<AttributeType> acceptedKeys() const override { return {"value"}; }
    SourceCode value(const EncodingContext&) override { return SourceCode::numericValue(value_); }

protected:
    void didValidate() override
    {
        Base::didValidate();
        if (const std::string* text = this->node()->attributes().find("value"))
            value_ = *text;
        else
            valueIsMissing();
    }
    // Records what the kind reports for a tag without "value"; nothing by default.
    virtual void valueIsMissing() {}

private:
    std::string value_;
};

// An integer kind: a missing "value" is missedAttribute, and an empty one unableToEncode when encoded.
template <class Base>
class IntegerValueProperty : public NumberValueProperty<Base> {
public:
    using NumberValueProperty<Base>::NumberValueProperty;
    using NumberValueProperty<Base>::value;

    SourceCode value(const EncodingContext& context) override;

protected:
    void valueIsMissing() override;
    // The source file its checks are reported with.
    virtual const char* checkFile() const = 0;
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

// A "real" child read by its owner; a missing "value" renders empty.
class RealProperty : public NumberValueProperty<ElementProperty> {
public:
    using NumberValueProperty::NumberValueProperty;
};

// A keyed "real" child; a missing "value" is unableToInitializeElement and renders empty.
class KeyedRealProperty : public NumberValueProperty<KeyedElementProperty> {
public:
    using NumberValueProperty::NumberValueProperty;

protected:
    void valueIsMissing() override;
};

}  // namespace ondrix
