#pragma once
// Small vocabulary of the toolkit: the status of a mouse-tracking drag, the fixed identifiers of the standard
// File and Edit menu items, the escape key equivalent, reuse identifiers of table and collection views, and
// sets and tests over event modifier flags and event types.

#include "AppKit/NSUserInterfaceItemIdentifier.h"
#include "CoreGraphics/NSGeometry.h"
#include "Foundation/NSClassRegistry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qo {

enum class MouseTrackingStatus : int { Inactive = 0, DragActive = 1, ResetToDefault = 2 };

namespace SMenuId {

enum class File : int { close = 200 };
enum class Edit : int { cut = 300, copy = 301, paste = 302, selectAll = 303, transpose = 304, complete = 305 };

inline constexpr std::array<File, 1> allFileCases{File::close};
inline constexpr std::array<Edit, 6> allEditCases{Edit::cut,       Edit::copy,      Edit::paste,
                                                  Edit::selectAll, Edit::transpose, Edit::complete};

// The case of a raw value, or none for any other number.
std::optional<File> fileFromRawValue(int rawValue);
std::optional<Edit> editFromRawValue(int rawValue);

}  // namespace SMenuId

namespace SMenuKeyCharacter {

// The key equivalent of the Escape key (U+001B).
inline const std::string escape = "\x1b";

}  // namespace SMenuKeyCharacter

// The namespace of the rectangle-edge helpers; `NSRectEdge` hashes by its raw value.
namespace RectEdgeAlias {}

// "vid:" and the class name as the platform writes it: the identifier under which table and outline views
// reuse views of the class.
NSUserInterfaceItemIdentifier reusableID(const std::type_info& viewClass);
template <class View>
NSUserInterfaceItemIdentifier reusableID()
{
    return reusableID(typeid(View));
}

namespace ModifierFlags {

// The union of capsLock, shift, control, option, command, numericPad, help, function and
// deviceIndependentFlagsMask, made on first use: 0xFFFF0000.
std::uint64_t standardModifiers();
// shift | control | option | command.
inline constexpr std::uint64_t keyboardModifiers = 0x1E0000;

inline std::uint64_t standardModifiersOnly(std::uint64_t flags) { return flags & standardModifiers(); }
inline constexpr std::uint64_t keyboardModifiersOnly(std::uint64_t flags) { return flags & keyboardModifiers; }

}  // namespace ModifierFlags

// Left, right and other mouse down (raw 1, 3, 25); their ups (2, 4, 26).
inline constexpr bool isMouseDown(long eventType) { return eventType == 1 || eventType == 3 || eventType == 25; }
inline constexpr bool isMouseUp(long eventType) { return eventType == 2 || eventType == 4 || eventType == 26; }

}  // namespace qo
