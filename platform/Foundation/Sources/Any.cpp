/*
 * Builds, reads, compares and hashes a value tagged with its kind. Booleans, integers, reals and
 * dates live in the number_ union, the other non-null kinds behind the untyped storage_ pointer,
 * so the kind must be checked before either is read. Copies of a value share its const payload.
 * Numbers of different kinds are compared and hashed through exact conversion, so true, 1 and 1.0
 * are one dictionary key; equality and hash must therefore change together.
 */
#include "Foundation/Any.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>

namespace {

// One past the largest std::int64_t. The largest itself has no exact double and would round up to
// this, so the range check uses a strict upper bound.
constexpr double twoTo63 = 9223372036854775808.0;

// The integer a double holds exactly, if any.
std::optional<std::int64_t> exactInteger(double value) {
    // The negated range test also turns NaN away. It must come before the cast, which is undefined
    // for values out of range. 2.5 fails the trunc test, while -0.0 passes and gives 0.
    if (!(value >= -twoTo63 && value < twoTo63) || std::trunc(value) != value) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// The double an integer converts to without loss, if any.
std::optional<double> exactDouble(std::int64_t value) {
    double converted = static_cast<double>(value);
    // Converting back reveals rounding: 9007199254740993 becomes 9007199254740992.0, so there is
    // no result. The largest integer rounds up to twoTo63, which exactInteger refuses.
    auto back = exactInteger(converted);
    if (!back || *back != value) return std::nullopt;
    return converted;
}

// Folds one hash into another. The two arguments are treated differently, so swapping them
// normally changes the result; the unsigned arithmetic may wrap.
std::size_t combine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace

std::string demangledTypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    // The demangler allocates its result with malloc, so it is released with free, after the copy
    // into the string. On failure the pointer is null, which free accepts.
    std::free(name);
    return result;
}

std::string integerTypeName(bool isSigned, std::size_t size) {
    std::string base = isSigned ? "Int" : "UInt";
    switch (size) {
        case 1: return base + "8";
        case 2: return base + "16";
        case 4: return base + "32";
        // Eight-byte types take the plain name, as does any size not listed above.
        default: return base;
    }
}

Any Any::boolean(bool value) {
    Any any;
    any.kind_ = Kind::boolean;
    any.number_.boolean_ = value;
    return any;
}

Any Any::integer(std::int64_t value) {
    Any any;
    any.kind_ = Kind::integer;
    any.number_.integer_ = value;
    return any;
}

Any Any::real(double value) {
    Any any;
    any.kind_ = Kind::real;
    any.number_.real_ = value;
    return any;
}

Any Any::date(Date value) {
    Any any;
    any.kind_ = Kind::date;
    // Shares the field used by doubles. Only the kind tells them apart, and isNumber() leaves
    // dates out, so a date never equals a number.
    any.number_.real_ = value.timeIntervalSinceReferenceDate();
    return any;
}

Any Any::string(std::string value) {
    Any any;
    any.kind_ = Kind::string;
    // The pointer to const void keeps the deleter of the real type, so the string is still
    // destroyed correctly.
    any.storage_ = std::make_shared<const std::string>(std::move(value));
    return any;
}

Any Any::data(Data value) {
    Any any;
    any.kind_ = Kind::data;
    any.storage_ = std::make_shared<const Data>(std::move(value));
    return any;
}

Any Any::array(AnyArray value) {
    Any any;
    any.kind_ = Kind::array;
    any.storage_ = std::make_shared<const AnyArray>(std::move(value));
    return any;
}

Any Any::dictionary(AnyDictionary value) {
    Any any;
    any.kind_ = Kind::dictionary;
    any.storage_ = std::make_shared<const AnyDictionary>(std::move(value));
    return any;
}

Any Any::object(std::shared_ptr<const Object> value) {
    // A null pointer becomes a null value, so objectValue() can be dereferenced without a check
    // wherever the kind is object.
    if (!value) return Any();
    Any any;
    any.kind_ = Kind::object;
    any.storage_ = std::move(value);
    return any;
}

std::optional<bool> Any::boolValue() const {
    auto value = intValue();
    // Reading through intValue lets 1.0 count as true, while 2 and 0.5 give nothing.
    if (!value || (*value != 0 && *value != 1)) return std::nullopt;
    return *value == 1;
}

std::optional<std::int64_t> Any::intValue() const {
    switch (kind_) {
        case Kind::boolean: return number_.boolean_ ? 1 : 0;
        case Kind::integer: return number_.integer_;
        case Kind::real: return exactInteger(number_.real_);
        default: return std::nullopt;
    }
}

std::optional<double> Any::doubleValue() const {
    switch (kind_) {
        case Kind::boolean: return number_.boolean_ ? 1.0 : 0.0;
        case Kind::integer: return exactDouble(number_.integer_);
        case Kind::real: return number_.real_;
        default: return std::nullopt;
    }
}

const std::string* Any::stringValue() const {
    // The pointer is borrowed: it stays valid only as long as some Any holds this payload.
    return kind_ == Kind::string ? static_cast<const std::string*>(storage_.get()) : nullptr;
}

const Data* Any::dataValue() const {
    return kind_ == Kind::data ? static_cast<const Data*>(storage_.get()) : nullptr;
}

std::optional<Date> Any::dateValue() const {
    if (kind_ != Kind::date) return std::nullopt;
    return Date(number_.real_);
}

const AnyArray* Any::arrayValue() const {
    return kind_ == Kind::array ? static_cast<const AnyArray*>(storage_.get()) : nullptr;
}

const AnyDictionary* Any::dictionaryValue() const {
    return kind_ == Kind::dictionary ? static_cast<const AnyDictionary*>(storage_.get()) : nullptr;
}

const Any::Object* Any::objectValue() const {
    // The address was stored from an Object pointer, so it must be cast back to Object and not
    // straight to the boxed type.
    return kind_ == Kind::object ? static_cast<const Object*>(storage_.get()) : nullptr;
}

std::string Any::typeName() const {
    switch (kind_) {
        case Kind::null: return "NSNull";
        case Kind::boolean: return "Bool";
        case Kind::integer: return "Int";
        case Kind::real: return "Double";
        case Kind::string: return "String";
        case Kind::data: return "Data";
        case Kind::date: return "Date";
        case Kind::array: return anyTypeName<AnyArray>();
        case Kind::dictionary: return anyTypeName<AnyDictionary>();
        case Kind::object: return objectValue()->typeName();
    }
    return "Any";
}

bool operator==(const Any& a, const Any& b) {
    if (a.isNumber() && b.isNumber()) {
        // Booleans and integers always have an integer value, so both results can be dereferenced.
        if (a.kind_ != Any::Kind::real && b.kind_ != Any::Kind::real) return *a.intValue() == *b.intValue();
        // Plain floating-point comparison: NaN differs from itself, and 0.0 equals -0.0.
        if (a.kind_ == Any::Kind::real && b.kind_ == Any::Kind::real) return a.number_.real_ == b.number_.real_;
        const Any& real = a.kind_ == Any::Kind::real ? a : b;
        const Any& other = a.kind_ == Any::Kind::real ? b : a;
        // A mixed pair is compared as integers, because turning the integer into a double could
        // round it. So 9007199254740993 does not equal 9007199254740992.0, and 2.5 equals no
        // integer.
        auto integer = exactInteger(real.number_.real_);
        return integer && *integer == *other.intValue();
    }
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case Any::Kind::null: return true;
        case Any::Kind::date: return a.number_.real_ == b.number_.real_;
        case Any::Kind::string: return *a.stringValue() == *b.stringValue();
        case Any::Kind::data: return *a.dataValue() == *b.dataValue();
        case Any::Kind::array: return *a.arrayValue() == *b.arrayValue();
        case Any::Kind::dictionary: return *a.dictionaryValue() == *b.dictionaryValue();
        case Any::Kind::object: return a.objectValue()->equals(*b.objectValue());
        default: return false;
    }
}

std::size_t std::hash<Any>::operator()(const Any& value) const {
    switch (value.kind()) {
        case Any::Kind::null: return 0;
        case Any::Kind::boolean:
        case Any::Kind::integer:
        case Any::Kind::real: {
            // Equal numbers of different kinds hash alike.
            if (auto integer = value.intValue()) return std::hash<std::int64_t>{}(*integer);
            // Only reals without an exact integer get here, such as 2.5 or NaN, and a real always
            // has a double value.
            return std::hash<double>{}(*value.doubleValue());
        }
        case Any::Kind::date: return std::hash<double>{}(value.dateValue()->timeIntervalSinceReferenceDate());
        case Any::Kind::string: return std::hash<std::string>{}(*value.stringValue());
        case Any::Kind::data: return std::hash<std::string_view>{}(value.dataValue()->view());
        case Any::Kind::array: {
            // The starting values keep the empty cases apart: null hashes to 0, an empty array to
            // 1 and an empty dictionary to 2.
            std::size_t seed = 1;
            for (const Any& element : *value.arrayValue()) seed = combine(seed, (*this)(element));
            return seed;
        }
        case Any::Kind::dictionary: {
            // Independent of the order of the pairs, as equality is.
            std::size_t sum = 2;
            // Adding makes the pairs' order irrelevant, while combine ties each key to its own
            // value, so exchanging values between keys normally changes the hash.
            for (const auto& [k, v] : *value.dictionaryValue()) sum += combine((*this)(k), (*this)(v));
            return sum;
        }
        case Any::Kind::object: return value.objectValue()->hash();
    }
    return 0;
}
