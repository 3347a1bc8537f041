#pragma once
// The visual format language behind `NSLayoutConstraint::constraintsWithVisualFormat`.
//
//   format      [ "H:" | "V:" ] [ "|" connection ] view ( connection view )* [ connection "|" ]
//   view        "[" name [ "(" predicate ( "," predicate )* ")" ] "]"
//   connection  nothing (flush) | "-" (standard spacing) | "-" spacing "-"
//   spacing     number | metric | "(" predicate ( "," predicate )* ")"
//   predicate   [ "==" | "<=" | ">=" ] ( number | metric | view name ) [ "@" ( number | metric ) ]
//
// A connection relates the item after it to the item before it, the later one first, the gap as constant:
//   "|-c-[v]"    v.leading == superview.leading + c
//   "[a]-c-[b]"  b.leading == a.trailing + c
//   "[v]-c-|"    superview.trailing == v.trailing + c
// so a relation bounds the gap: "[a]-(>=8)-[b]" is b.leading >= a.trailing + 8. Vertical formats use top and
// bottom, `directionLeftToRight` left and right. A view predicate sizes the view: "[v(40)]" is
// v.width == 40 without a second item, "[v(==w)]" is v.width == w.width.
//
// Order of the result: reading order. Each view, when it is reached, brings the constraints of the
// connection that leads to it, then those of its own predicates, then its alignments with the view before
// it (one per alignment option, v.attribute == previous.attribute); the closing connection to "|" comes
// last. A connection with several predicates gives one constraint per predicate, in order.
//
// Standard spacing ("-" without a number) is 8 points between siblings and 20 points between a view and
// the edge of its superview.

#include "AppKit/Layout/NSLayoutConstraint.h"

namespace VisualFormat {

constexpr CGFloat standardSiblingSpacing = 8;
constexpr CGFloat standardEdgeSpacing = 20;

// Throws `NSLayoutConstraint::Error` with kind `invalidFormat` and the position of the fault.
NSLayoutConstraint::List constraints(const std::string& format, std::uint32_t options,
                                     const std::map<std::string, CGFloat>& metrics,
                                     const std::map<std::string, LayoutView*>& views);

}  // namespace VisualFormat
