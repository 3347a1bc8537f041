#pragma once
// The Swift expression that creates an image: a named image or a system symbol, in the AppKit or the
// UIKit form. Made afresh for each use from its owner's fields.

#include "OndrixKit/Parsing/Elements/Base/TargetRuntime.h"
#include "OndrixKit/Parsing/Encoding/Availability.h"
#include "OndrixKit/Parsing/Encoding/SourceCode.h"

#include <memory>
#include <string>

namespace ondrix {

class RenderingModeProperty;
class StringProperty;
class SymbolScaleProperty;

class ImageEncoder {
public:
    // The expression, and the platform version it needs (AppKit symbols only).
    struct ImageCode {
        SourceCode expression;
        AvailabilityPtr availability;
    };

    ImageEncoder(std::string name, TargetRuntime runtime, std::shared_ptr<StringProperty> catalog = nullptr,
                 std::shared_ptr<RenderingModeProperty> renderingMode = nullptr,
                 std::shared_ptr<SymbolScaleProperty> symbolScale = nullptr);
    virtual ~ImageEncoder() = default;

    const std::string& name() const { return name_; }
    TargetRuntime runtime() const { return runtime_; }
    void setRuntime(TargetRuntime runtime) { runtime_ = runtime; }
    // Only the value "system" has an effect: the image is a system symbol.
    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }
    void setCatalog(std::shared_ptr<StringProperty> catalog) { catalog_ = std::move(catalog); }
    const std::shared_ptr<RenderingModeProperty>& renderingMode() const { return renderingMode_; }
    void setRenderingMode(std::shared_ptr<RenderingModeProperty> mode) { renderingMode_ = std::move(mode); }
    const std::shared_ptr<SymbolScaleProperty>& symbolScale() const { return symbolScale_; }
    void setSymbolScale(std::shared_ptr<SymbolScaleProperty> scale) { symbolScale_ = std::move(scale); }

    // "NSImage(named: NSImage.Name(…))", or a system symbol with its scale configuration, needing macOS 11.
    virtual ImageCode appKitImageCode() const;
    // "UIImage(named: …)" or "UIImage(systemName: …)", then the rendering mode and the scale configuration.
    virtual ImageCode uiKitImageCode() const;
    // The form of the runtime: AppKit on "MacOSX.Cocoa", UIKit on the others.
    ImageCode imageCode() const;
    // A refused rendering mode or symbol scale leaves a bare "." in the expression: its line is left out.
    bool hasRefusedCase() const;

private:
    bool isSystemSymbol() const;

    const std::string name_;
    TargetRuntime runtime_;
    std::shared_ptr<StringProperty> catalog_;
    std::shared_ptr<RenderingModeProperty> renderingMode_;
    std::shared_ptr<SymbolScaleProperty> symbolScale_;
};

}  // namespace ondrix
