#pragma once
// A condition on an object: a regular-expression match of the object itself ("SELF MATCHES %@"),
// or a block.

#include "Foundation/Any.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class NSPredicate {
public:
    using Bindings = Dictionary<std::string, Any>;
    using Block = std::function<bool(const std::optional<Any>& object, const Bindings& bindings)>;

    // A format this predicate does not know, or an argument that does not fit it.
    class FormatError : public std::invalid_argument {
    public:
        using std::invalid_argument::invalid_argument;
    };

    // Knows "SELF MATCHES %@" (keywords in any case) with the pattern as the argument: true for
    // text that the ICU pattern matches as a whole. Throws FormatError.
    static std::shared_ptr<NSPredicate> predicateWithFormat(const std::string& format, const std::vector<Any>& arguments);
    static std::shared_ptr<NSPredicate> predicateWithBlock(Block block);

    ~NSPredicate();

    const std::string& predicateFormat() const { return format_; }
    bool evaluateWithObject(const std::optional<Any>& object) const { return evaluateWithObject(object, {}); }
    bool evaluateWithObject(const std::optional<Any>& object, const Bindings& bindings) const;

private:
    struct Pattern;
    NSPredicate(std::string format, Block block);

    std::string format_;
    Block block_;
};
