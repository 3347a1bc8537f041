#pragma once
// Syntax tokens: a marked span of a text that the token's owner keeps, and what that span is.

#include "vynFoundationTypes/DebugInfo.h"
#include "vynFoundationTypes/QORTextRange.h"

#include <memory>

namespace qo {

class Token {
public:
    explicit Token(QORTextRange range) : range_(range) {}
    virtual ~Token() = default;

    const QORTextRange& range() const { return range_; }
    void setRange(const QORTextRange& range) { range_ = range; }
    QORTextRange& modifyRange() { return range_; }

    // A new object of the receiver's own class with the same range and identifier.
    virtual std::shared_ptr<Token> copy() const { return std::make_shared<Token>(range_); }
    // copy() with the range replaced; class and identifier are kept.
    std::shared_ptr<Token> copy(const QORTextRange& range) const {
        auto result = copy();
        result->setRange(range);
        return result;
    }

    virtual DebugInfo debugInfo() const { return {{"range", range_.summary()}}; }

    // Ranges only: classes and identifiers are not compared.
    friend bool operator==(const Token& a, const Token& b) { return a.range_ == b.range_; }
    // Lower bounds only.
    friend bool operator<(const Token& a, const Token& b) { return a.range_.lowerBound < b.range_.lowerBound; }

private:
    QORTextRange range_;
};

using TokenPtr = std::shared_ptr<Token>;

// A concrete token: a range and a fixed identifier of the class's own enumeration. `Traits` gives
// `static std::string debugName(ID)`, the "id" entry of the debug information.
template <class Derived, class ID, class Traits>
class IdentifiedToken : public Token {
public:
    IdentifiedToken(QORTextRange range, ID id) : Token(range), id_(id) {}

    ID id() const { return id_; }

    using Token::copy;
    std::shared_ptr<Token> copy() const override { return std::make_shared<Derived>(range(), id_); }
    DebugInfo debugInfo() const override {
        auto info = Token::debugInfo();
        info.emplace("id", Traits::debugName(id_));
        return info;
    }

    friend bool operator==(const Derived& a, const Derived& b) { return a.range() == b.range() && a.id_ == b.id_; }

private:
    ID id_;
};

}  // namespace qo
