/*
 * Describes a failure as a Kind, made through its factories, and keeps just the resulting text.
 * The kind itself is not stored, so catchers can read the description but not the case or type.
 */
#pragma once
// An error carrying a ready description.

#include "vynTypes/TypeName.h"

#include <exception>
#include <string>
#include <typeindex>

namespace qo {

class GenericError : public std::exception {
public:
    class Kind {
    public:
        enum class Case { unableToInitialize };

        static Kind unableToInitialize(std::type_index type) { return Kind(Case::unableToInitialize, type); }
        template <class T>
        static Kind unableToInitialize()
        {
            // typeid ignores references and outer const, so const T& and T give the same text.
            return unableToInitialize(typeid(T));
        }

        Case kind() const { return kind_; }
        std::type_index type() const { return type_; }

    private:
        Kind(Case kind, std::type_index type) : kind_(kind), type_(type) {}
        Case kind_;
        std::type_index type_;
    };

    // unableToInitialize: "Unable to initialize " and the type's name.
    explicit GenericError(const Kind& kind);

    const std::string& description() const { return description_; }
    const std::string& errorDescription() const { return description_; }
    // The pointer lasts only as long as this error and its description_.
    const char* what() const noexcept override { return description_.c_str(); }

private:
    std::string description_;
};

} // namespace qo
