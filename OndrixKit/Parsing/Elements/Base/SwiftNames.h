#pragma once
// What a name in generated Swift must stay clear of: the language's reserved words, and the members a
// generated class inherits from its framework class (a stored property of the same name does not compile).

#include <string_view>

namespace ondrix {

enum class TargetRuntime;

// A word Swift reserves in declarations, statements, expressions or types ("default", "class", "self",
// "Any", "_"); none of them can name a variable or a class without backticks.
bool isSwiftKeyword(std::string_view name);

// Whether an instance of the framework class (or of its framework superclasses) already has a member of
// that name. Classes outside the table are placed by their kind: a controller, a window, a cell, else a view.
bool isInheritedMember(TargetRuntime runtime, std::string_view frameworkClass, std::string_view name);

// Whether the framework class is the ancestor or one of its subclasses in the table.
bool inheritsFrom(TargetRuntime runtime, std::string_view frameworkClass, std::string_view ancestor);

// A colour member whose type is not optional, where the failable named initializer needs a fallback
// ("NSClipView.backgroundColor" is an NSColor, "NSColor(named:)" gives NSColor?).
bool isNonOptionalColorMember(TargetRuntime runtime, std::string_view frameworkClass, std::string_view member);

}  // namespace ondrix
