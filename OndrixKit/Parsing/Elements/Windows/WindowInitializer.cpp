/*
 * Builds the expression that creates a window, from a content rectangle, a style mask and the
 * defer flag gathered beforehand. The rectangle and the mask may be null, and each has a
 * substitute, so the call has the same four arguments in every case. What differs is the callee,
 * chosen by whether the window is the root.
 */
#include "OndrixKit/Parsing/Elements/Windows/WindowInitializer.h"

#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectPropertyEncoder.h"

namespace ondrix {

WindowInitializer::WindowInitializer(std::shared_ptr<AKWindowElement> window, const EncodingContext& context,
                                     std::shared_ptr<RectElement> contentRect,
                                     std::shared_ptr<AKWindowElement::WindowStyleMaskProperty> styleMask,
                                     bool isDefered)
    : EncodingInitializer(std::move(window), context), contentRect_(std::move(contentRect)),
      styleMask_(std::move(styleMask)), isDefered_(isDefered)
{
}

SourceIdentityPtr WindowInitializer::id() const
{
    // A rectangle with a refused coordinate is recorded on it; the window then gets the default rectangle.
    auto rect = contentRect_ ? RectPropertyEncoder(context(), contentRect_, contentRect_->propertyName()).encodeValue()
                             : SourceCode();
    // Empty both when there is no rectangle and when its value could not be encoded, so one
    // fallback serves both.
    if (rect.isEmpty())
        rect = SourceCode::CGRect("100", "100", "640", "480");
    const auto mask = styleMask_ ? styleMask_->value(context()) : SourceCode::expand("[]");

    SourceCode callee;
    if (element()->traits().contains(ElementTraits::isRoot)) {
        callee = SourceCode::expand("super.init");
    } else {
        // A custom class and a system class are marked differently as source code, though both are
        // written as a call on the name.
        const auto [name, isCustom] = className();
        callee = isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name);
    }
    return SourceIdentity::make(
        nodeID(), SourceCode::expand("[*]([*]: [*], [*]: [*], [*]: [*], [*]: [*])",
                                     {callee, SourceCode::argumentLabel("contentRect"), rect,
                                      SourceCode::argumentLabel("styleMask"), mask, SourceCode::argumentLabel("backing"),
                                      SourceCode::enumerationValue("buffered"), SourceCode::argumentLabel("defer"),
                                      SourceCode::booleanValue(isDefered_)}));
}

}  // namespace ondrix
