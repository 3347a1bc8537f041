#pragma once
// An attribute naming an image ("image", "highlightedImage", …) with the catalog, rendering mode and
// symbol scale its owner hands over; assigned as the image expression of the document's toolkit.

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

namespace ondrix {

class RenderingModeProperty;
class StringProperty;
class SymbolScaleProperty;

class ImageProperty : public AttributeProperty {
public:
    // The three fields start absent.
    ImageProperty(const Element& element, std::string value, const AttributeType& attribute,
                  std::optional<std::string> name = std::nullopt);

    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }
    virtual void setCatalog(std::shared_ptr<StringProperty> catalog) { catalog_ = std::move(catalog); }
    const std::shared_ptr<RenderingModeProperty>& renderingMode() const { return renderingMode_; }
    virtual void setRenderingMode(std::shared_ptr<RenderingModeProperty> mode) { renderingMode_ = std::move(mode); }
    const std::shared_ptr<SymbolScaleProperty>& symbolScale() const { return symbolScale_; }
    virtual void setSymbolScale(std::shared_ptr<SymbolScaleProperty> scale) { symbolScale_ = std::move(scale); }

    // The image expression alone; its availability is dropped.
    SourceCode value(const EncodingContext& context) override;
    using AttributeProperty::value;
    // The assignment, then on AppKit "‹member›?.isTemplate = true" for a template image assigned to a member.
    std::vector<CodeUnitPtr> codeUnits(const EncodingContext& context) override;

private:
    std::shared_ptr<StringProperty> catalog_;
    std::shared_ptr<RenderingModeProperty> renderingMode_;
    std::shared_ptr<SymbolScaleProperty> symbolScale_;
};

}  // namespace ondrix
