/*
 * Makes small coloured views whose size is fixed by constraints they carry themselves, so a layout
 * can place them without sizing them. Lines and spacers go through one helper that fixes a single
 * dimension and leaves the other to the container; squares fix both. In pixel mode the size passed
 * in is ignored and one backing pixel, converted to points for the new view, is used instead.
 */
#include "vynUIReusable/AppKit/Composites/Views/ViewsFactory.h"

#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "Foundation/NSClassRegistry.h"

#include <string>

namespace qo {

namespace {

// A view that names itself by its accessibility identifier and clips to its bounds.
template <const char* accessibilityName>
class Decoration : public View {
protected:
    void setupUI() override
    {
        setAccessibilityID(*this, std::string(accessibilityName));
        setClipsToBounds(*this, true);
    }
};

// Named arrays, since a string literal cannot be a template argument; two different arrays also
// make Line and Square distinct types, each with its own registered name.
constexpr char lineIdentifier[] = "LINE";
constexpr char squareIdentifier[] = "SQUARE";
using Line = Decoration<lineIdentifier>;
using Square = Decoration<squareIdentifier>;

template <class V>
std::unique_ptr<V> makeDecoration()
{
    // The static belongs to one instantiation, so the names are registered on the first line and
    // again on the first square, before either is made.
    static const bool registered = [] {
        NSClassRegistry::registerName(typeid(Line), "VYNUIReusableLine");
        NSClassRegistry::registerName(typeid(Square), "VYNUIReusableSquare");
        return true;
    }();
    (void)registered;
    return make<V>();
}

// At a backing scale of 2 one pixel comes to 0.5 points, at a scale of 1 to 1 point.
CGFloat onePixel(const NSView& view) { return pointsFromBacking(view, 1).height; }

// A size constraint of the view on itself, kept by the view.
void constrain(View& view, NSLayoutConstraint::Attribute attribute, CGFloat constant)
{
    view.addConstraint(LayoutConstraint::make(&view, attribute, NSLayoutConstraint::Relation::equal, nullptr,
                                              NSLayoutConstraint::Attribute::notAnAttribute, 1, constant));
}

std::unique_ptr<View> line(NSLayoutConstraint::Attribute attribute, CGFloat thickness, bool isPixel,
                           NSColor::Ptr color)
{
    auto view = makeDecoration<Line>();
    view->setBackgroundColor(std::move(color));
    constrain(*view, attribute, isPixel ? onePixel(*view) : thickness);
    return view;
}

std::unique_ptr<View> clearSpacer(NSLayoutConstraint::Attribute attribute)
{
    // The 0 is never used, as pixel mode is on.
    auto view = line(attribute, 0, true, NSColor::clearColor());
    // Replaces the identifier that a Line takes in its own set-up.
    setAccessibilityID(*view, std::string("SPACER"));
    return view;
}

}  // namespace

std::unique_ptr<View> ViewsFactory::spacer() { return clearSpacer(NSLayoutConstraint::Attribute::height); }

std::unique_ptr<View> ViewsFactory::verticalSpacer() { return clearSpacer(NSLayoutConstraint::Attribute::width); }

std::unique_ptr<View> ViewsFactory::horizontalLine(CGFloat thickness, bool isPixel, NSColor::Ptr color)
{
    return line(NSLayoutConstraint::Attribute::height, thickness, isPixel, std::move(color));
}

std::unique_ptr<View> ViewsFactory::verticalLine(CGFloat thickness, bool isPixel, NSColor::Ptr color)
{
    return line(NSLayoutConstraint::Attribute::width, thickness, isPixel, std::move(color));
}

std::unique_ptr<View> ViewsFactory::square(CGFloat size, bool isPixel, NSColor::Ptr color)
{
    auto view = makeDecoration<Square>();
    view->setBackgroundColor(std::move(color));
    CGFloat side = isPixel ? onePixel(*view) : size;
    activate(view->widthAnchor().constraintEqualToConstant(side));
    activate(view->heightAnchor().constraintEqualToConstant(side));
    return view;
}

}  // namespace qo
