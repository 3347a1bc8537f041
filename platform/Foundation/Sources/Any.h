#pragma once
// The bridged value of property lists, JSON and user information: null, a number that remembers
// whether it was made as a Bool, an Int or a Double, text, bytes, a date, an array, a dictionary
// with keys of any of these kinds, or any other value boxed as an object.
//
// Casts (`as<T>()`) follow the platform's bridged numbers: a number reads as Bool, as any integer
// type or as Double whenever the conversion is exact (Bool only from 0 and 1); text, bytes, dates
// and containers never convert to one another; a boxed object reads only as its own type.

#include "Foundation/Data.h"
#include "Foundation/Date.h"
#include "Foundation/Dictionary.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

class Any;

template <>
struct std::hash<Any> {
    std::size_t operator()(const Any& value) const;
};

using AnyArray = std::vector<Any>;
using AnyDictionary = Dictionary<Any, Any>;

// How a C++ type goes into an Any (`wrap`) and comes back out (`cast`), and its name in messages.
// The primary template boxes the value as an object.
template <class T, class = void>
struct AnyTraits;

// The readable name of a C++ type, as the platform's text description of a type would give it.
std::string demangledTypeName(const std::type_info& type);

class Any {
public:
    enum class Kind { null, boolean, integer, real, string, data, date, array, dictionary, object };

    // A boxed value of a type that has no bridged form.
    class Object {
    public:
        virtual ~Object() = default;
        virtual const std::type_info& type() const = 0;
        virtual std::string typeName() const = 0;
        virtual bool equals(const Object& other) const = 0;
        virtual std::size_t hash() const = 0;
    };

    Any() = default;
    Any(std::nullptr_t) {}
    template <class T>
        requires(!std::same_as<std::remove_cvref_t<T>, Any>)
    Any(T&& value) : Any(AnyTraits<std::decay_t<T>>::wrap(std::forward<T>(value))) {}

    static Any boolean(bool value);
    static Any integer(std::int64_t value);
    static Any real(double value);
    static Any string(std::string value);
    static Any data(Data value);
    static Any date(Date value);
    static Any array(AnyArray value);
    static Any dictionary(AnyDictionary value);
    static Any object(std::shared_ptr<const Object> value);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::null; }
    bool isNumber() const { return kind_ == Kind::boolean || kind_ == Kind::integer || kind_ == Kind::real; }

    // Exact numeric reads; nothing for a value that is not a number or does not convert exactly.
    std::optional<bool> boolValue() const;
    std::optional<std::int64_t> intValue() const;
    std::optional<double> doubleValue() const;

    // The stored value of that kind, or null for another kind.
    const std::string* stringValue() const;
    const Data* dataValue() const;
    std::optional<Date> dateValue() const;
    const AnyArray* arrayValue() const;
    const AnyDictionary* dictionaryValue() const;
    const Object* objectValue() const;

    template <class T>
    std::optional<T> as() const {
        return AnyTraits<T>::cast(*this);
    }
    template <class T>
    bool is() const {
        return as<T>().has_value();
    }

    // The name of the stored value's own type ("Int", "String", "Array<Any>", …).
    std::string typeName() const;

    friend bool operator==(const Any& a, const Any& b);

private:
    Kind kind_ = Kind::null;
    union {
        bool boolean_;
        std::int64_t integer_;
        double real_;
    } number_ = {false};
    std::shared_ptr<const void> storage_;
};

// The name of a type in messages, as `AnyTraits` gives it.
template <class T>
std::string anyTypeName() {
    return AnyTraits<T>::typeName();
}

template <class T, class>
struct AnyTraits {
    struct Box final : Any::Object {
        explicit Box(T v) : value(std::move(v)) {}
        const std::type_info& type() const override { return typeid(T); }
        std::string typeName() const override { return AnyTraits::typeName(); }
        bool equals(const Any::Object& other) const override {
            if (other.type() != typeid(T)) return false;
            if constexpr (std::equality_comparable<T>)
                return value == static_cast<const Box&>(other).value;
            else
                return this == &other;
        }
        std::size_t hash() const override {
            if constexpr (requires { std::hash<T>{}(value); })
                return std::hash<T>{}(value);
            else
                return std::hash<const void*>{}(this);
        }
        T value;
    };

    static Any wrap(T value) { return Any::object(std::make_shared<Box>(std::move(value))); }
    static std::optional<T> cast(const Any& any) {
        const Any::Object* object = any.objectValue();
        if (!object || object->type() != typeid(T)) return std::nullopt;
        return static_cast<const Box*>(object)->value;
    }
    static std::string typeName() { return demangledTypeName(typeid(T)); }
};

template <>
struct AnyTraits<Any> {
    static Any wrap(Any value) { return value; }
    static std::optional<Any> cast(const Any& any) { return any; }
    static std::string typeName() { return "Any"; }
};

template <>
struct AnyTraits<bool> {
    static Any wrap(bool value) { return Any::boolean(value); }
    static std::optional<bool> cast(const Any& any) { return any.boolValue(); }
    static std::string typeName() { return "Bool"; }
};

std::string integerTypeName(bool isSigned, std::size_t size);

template <std::integral T>
struct AnyTraits<T> {
    static Any wrap(T value) {
        // Unsigned values past the signed range are kept as the nearest Double.
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t))
            if (!std::in_range<std::int64_t>(value)) return Any::real(static_cast<double>(value));
        return Any::integer(static_cast<std::int64_t>(value));
    }
    static std::optional<T> cast(const Any& any) {
        auto value = any.intValue();
        if (!value || !std::in_range<T>(*value)) return std::nullopt;
        return static_cast<T>(*value);
    }
    static std::string typeName() { return integerTypeName(std::is_signed_v<T>, sizeof(T)); }
};

template <std::floating_point T>
struct AnyTraits<T> {
    static Any wrap(T value) { return Any::real(static_cast<double>(value)); }
    static std::optional<T> cast(const Any& any) {
        auto value = any.doubleValue();
        if (!value) return std::nullopt;
        T narrowed = static_cast<T>(*value);
        if (static_cast<double>(narrowed) != *value && narrowed == narrowed) return std::nullopt;
        return narrowed;
    }
    static std::string typeName() { return sizeof(T) == sizeof(float) ? "Float" : "Double"; }
};

template <>
struct AnyTraits<std::string> {
    static Any wrap(std::string value) { return Any::string(std::move(value)); }
    static std::optional<std::string> cast(const Any& any) {
        if (const std::string* text = any.stringValue()) return *text;
        return std::nullopt;
    }
    static std::string typeName() { return "String"; }
};

template <>
struct AnyTraits<const char*> {
    static Any wrap(const char* value) { return Any::string(value); }
};

template <>
struct AnyTraits<std::string_view> {
    static Any wrap(std::string_view value) { return Any::string(std::string(value)); }
};

template <>
struct AnyTraits<Data> {
    static Any wrap(Data value) { return Any::data(std::move(value)); }
    static std::optional<Data> cast(const Any& any) {
        if (const Data* data = any.dataValue()) return *data;
        return std::nullopt;
    }
    static std::string typeName() { return "Data"; }
};

template <>
struct AnyTraits<Date> {
    static Any wrap(Date value) { return Any::date(value); }
    static std::optional<Date> cast(const Any& any) {
        return any.dateValue();
    }
    static std::string typeName() { return "Date"; }
};

template <class T>
struct AnyTraits<std::vector<T>> {
    static Any wrap(std::vector<T> values) {
        if constexpr (std::is_same_v<T, Any>) {
            return Any::array(std::move(values));
        } else {
            AnyArray array;
            array.reserve(values.size());
            for (auto& value : values) array.push_back(AnyTraits<T>::wrap(std::move(value)));
            return Any::array(std::move(array));
        }
    }
    // Every element must cast, or the whole cast fails.
    static std::optional<std::vector<T>> cast(const Any& any) {
        const AnyArray* array = any.arrayValue();
        if (!array) return std::nullopt;
        if constexpr (std::is_same_v<T, Any>) {
            return *array;
        } else {
            std::vector<T> result;
            result.reserve(array->size());
            for (const Any& element : *array) {
                auto value = AnyTraits<T>::cast(element);
                if (!value) return std::nullopt;
                result.push_back(std::move(*value));
            }
            return result;
        }
    }
    static std::string typeName() { return "Array<" + AnyTraits<T>::typeName() + ">"; }
};

template <class K, class V, class H>
struct AnyTraits<Dictionary<K, V, H>> {
    static Any wrap(Dictionary<K, V, H> values) {
        if constexpr (std::is_same_v<Dictionary<K, V, H>, AnyDictionary>) {
            return Any::dictionary(std::move(values));
        } else {
            AnyDictionary dictionary;
            for (const auto& [key, value] : values)
                dictionary.updateValue(AnyTraits<V>::wrap(value), AnyTraits<K>::wrap(key));
            return Any::dictionary(std::move(dictionary));
        }
    }
    // Every key and every value must cast, or the whole cast fails.
    static std::optional<Dictionary<K, V, H>> cast(const Any& any) {
        const AnyDictionary* dictionary = any.dictionaryValue();
        if (!dictionary) return std::nullopt;
        if constexpr (std::is_same_v<Dictionary<K, V, H>, AnyDictionary>) {
            return *dictionary;
        } else {
            Dictionary<K, V, H> result;
            for (const auto& [key, value] : *dictionary) {
                auto k = AnyTraits<K>::cast(key);
                auto v = AnyTraits<V>::cast(value);
                if (!k || !v) return std::nullopt;
                result.updateValue(std::move(*v), *k);
            }
            return result;
        }
    }
    static std::string typeName() {
        std::string key = std::is_same_v<K, Any> ? "AnyHashable" : AnyTraits<K>::typeName();
        return "Dictionary<" + key + ", " + AnyTraits<V>::typeName() + ">";
    }
};
