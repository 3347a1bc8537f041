/*
 * Assembles an image expression in steps: first the initializer, chosen by whether the catalog
 * marks a system symbol, then the optional modifier calls. The runtime selects the AppKit or UIKit
 * form, and the two differ in which modifiers they write. Neither form checks its enumeration
 * values, so a caller must also ask hasRefusedCase before using the text.
 */
#include "OndrixKit/Parsing/Properties/Image/ImageEncoder.h"

#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

namespace {

using Code = SourceCode;

// "<Class>.SymbolConfiguration(scale: .<scale>)".
SourceCode scaleConfiguration(std::string className, const SymbolScaleProperty& scale)
{
    return Code::expand("[*].[*]([*]: [*])", {Code::systemClassName(std::move(className)),
                                              Code::systemClassName("SymbolConfiguration"),
                                              Code::argumentLabel("scale"),
                                              Code::enumerationValue(scale.enumerationValue())});
}

}  // namespace

ImageEncoder::ImageEncoder(std::string name, TargetRuntime runtime, std::shared_ptr<StringProperty> catalog,
                           std::shared_ptr<RenderingModeProperty> renderingMode,
                           std::shared_ptr<SymbolScaleProperty> symbolScale)
    : name_(std::move(name)), runtime_(runtime), catalog_(std::move(catalog)),
      renderingMode_(std::move(renderingMode)), symbolScale_(std::move(symbolScale))
{
}

bool ImageEncoder::isSystemSymbol() const
{
    // An absent catalog means an ordinary named image.
    return catalog_ && catalog_->value() == "system";
}

ImageEncoder::ImageCode ImageEncoder::appKitImageCode() const
{
    const auto name = Code::stringValue(name_);
    // Named images return early, so a symbol scale has no effect on them in this form. The
    // rendering mode is not written by either AppKit branch.
    if (!isSystemSymbol()) {
        return {Code::expand("[*]([*]: [*].[*]([*]))", {Code::systemClassName("NSImage"), Code::argumentLabel("named"),
                                                        Code::systemClassName("NSImage"),
                                                        Code::systemClassName("Name"), name}),
                nullptr};
    }
    auto expression = Code::expand("[*]([*]: [*], [*]: nil)", {Code::systemClassName("NSImage"),
                                                               Code::argumentLabel("systemSymbolName"), name,
                                                               Code::argumentLabel("accessibilityDescription")});
    // A "default" scale adds nothing here, whereas the UIKit form writes every scale it is given.
    if (symbolScale_ && symbolScale_->enumerationValue() != "default") {
        // The initializer yields an optional, hence the "?." before the call.
        expression += Code::expand("?.[*]([*])", {Code::methodName("withSymbolConfiguration"),
                                                  scaleConfiguration("NSImage", *symbolScale_)});
    }
    // Availability goes with the symbol even when no scale is written, because the initializer
    // itself needs that macOS version.
    return {std::move(expression), std::make_shared<Availability>(std::vector{AvailabilitySpec::macOS_11_0})};
}

ImageEncoder::ImageCode ImageEncoder::uiKitImageCode() const
{
    auto expression =
        Code::expand("[*]([*]: [*])", {Code::systemClassName("UIImage"),
                                       Code::argumentLabel(isSystemSymbol() ? "systemName" : "named"),
                                       Code::stringValue(name_)});
    if (renderingMode_) {
        expression += Code::expand("?.[*]([*])", {Code::methodName("withRenderingMode"),
                                                  Code::enumerationValue(renderingMode_->enumerationValue())});
    }
    // The optional chain must be opened exactly once. With a rendering mode, its "?." already did
    // so and a plain "." follows; without one, the question mark is added here. This gives
    // "UIImage(named: …)?.withRenderingMode(…).applyingSymbolConfiguration(…)" or "UIImage(named:
    // …)?.applyingSymbolConfiguration(…)".
    if (symbolScale_) {
        if (!renderingMode_)
            expression += Code::questionMark();
        expression += Code::expand(".[*]([*])", {Code::methodName("applyingSymbolConfiguration"),
                                                 scaleConfiguration("UIImage", *symbolScale_)});
    }
    return {std::move(expression), nullptr};
}

bool ImageEncoder::hasRefusedCase() const
{
    // Absent differs from refused: a null property is fine, while one that exists with an empty
    // case name counts. Both are tested whatever the runtime, so a refused rendering mode counts
    // on AppKit too, although that form does not write it.
    return (renderingMode_ && renderingMode_->enumerationValue().empty()) ||
           (symbolScale_ && symbolScale_->enumerationValue().empty());
}

ImageEncoder::ImageCode ImageEncoder::imageCode() const
{
    // Both forms are virtual, so a subclass can replace either one and keep this choice.
    return runtime_ == TargetRuntime::macOS ? appKitImageCode() : uiKitImageCode();
}

}  // namespace ondrix
