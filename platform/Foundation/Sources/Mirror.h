/*
 * Carries a finished description of a value from the type that builds it to the code that prints
 * or inspects it. A type derived from CustomReflectable builds its Mirror in customMirror; readers
 * then use the const accessors, as Mirror computes nothing itself.
 */
#pragma once
// The reflection of a value: the name of its type and its labelled children, for printing and
// inspection. Types give their own through CustomReflectable.

#include "Foundation/Any.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Mirror {
public:
    enum class DisplayStyle { structure, class_, enumeration, tuple, optional, collection, dictionary, set };

    // How the reflection of a class shows its superclass.
    struct AncestorRepresentation {
        enum class Kind { generated, suppressed, customized };
        Kind kind = Kind::generated;
        // A function rather than a Mirror, because Mirror is still incomplete here and could not
        // contain itself. The generated and suppressed forms leave it empty, and calling it then
        // throws std::bad_function_call, so test `kind` first.
        std::function<Mirror()> customized;

        static AncestorRepresentation generated() { return {}; }
        static AncestorRepresentation suppressed() { return {Kind::suppressed, {}}; }
        // Not named after its kind as the two above are, since the field already has that name.
        static AncestorRepresentation customizedBy(std::function<Mirror()> make) {
            return {Kind::customized, std::move(make)};
        }
    };

    // A child without a name has no label.
    struct Child {
        std::optional<std::string> label;
        Any value;
    };

    Mirror(std::string subjectType, std::vector<Child> children, std::optional<DisplayStyle> displayStyle = std::nullopt,
           AncestorRepresentation ancestorRepresentation = AncestorRepresentation::generated())
        : subjectType_(std::move(subjectType)),
          children_(std::move(children)),
          displayStyle_(displayStyle),
          ancestorRepresentation_(std::move(ancestorRepresentation)) {}

    const std::string& subjectType() const { return subjectType_; }
    const std::vector<Child>& children() const { return children_; }
    std::optional<DisplayStyle> displayStyle() const { return displayStyle_; }
    const AncestorRepresentation& ancestorRepresentation() const { return ancestorRepresentation_; }

private:
    std::string subjectType_;
    std::vector<Child> children_;
    std::optional<DisplayStyle> displayStyle_;
    AncestorRepresentation ancestorRepresentation_;
};

class CustomReflectable {
public:
    virtual ~CustomReflectable() = default;
    virtual Mirror customMirror() const = 0;
};
