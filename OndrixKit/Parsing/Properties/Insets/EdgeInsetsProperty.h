#pragma once
// Keyed inset tags with four numeric sides: "edgeInsets" (top, left, bottom, right) renders as
// UIEdgeInsets or NSEdgeInsets, "directionalEdgeInsets" (top, leading, bottom, trailing) as
// NSDirectionalEdgeInsets.

#include "OndrixKit/Parsing/Properties/Element/ElementProperty.h"

#include <array>
#include <string>
#include <string_view>

namespace ondrix {

// What the two inset kinds share: four sides read together and written as one structure.
class FourSidedInsetsProperty : public KeyedElementProperty {
public:
    using Sides = std::array<std::string, 4>;
    using SideNames = std::array<std::string_view, 4>;

    // The sides as written, in field order; all empty when one was missing.
    const Sides& sides() const { return sides_; }
    void setSides(Sides sides) { sides_ = std::move(sides); }

    std::vector<AttributeType> acceptedKeys() const override;
    // "UIEdgeInsets(top: 0, left: 16, bottom: 0, right: 16)"; a side written "0.0" as "0".
    SourceCode value(const EncodingContext& context) override;

protected:
    FourSidedInsetsProperty(const Element& element, NodeRef node, const std::string& key,
                            std::optional<std::string> name, SideNames names, std::string_view errorFile, int errorLine);

    void didValidate() override;
    virtual std::string structureName() const = 0;

private:
    Sides sides_;
    const SideNames names_;
    const std::string_view errorFile_;
    const int errorLine_;
};

class EdgeInsetsProperty : public FourSidedInsetsProperty {
public:
    enum class Key { top, left, bottom, right };

    EdgeInsetsProperty(const Element& element, NodeRef node, const std::string& key,
                       std::optional<std::string> name = std::nullopt);

    const std::string& top() const { return sides()[0]; }
    const std::string& left() const { return sides()[1]; }
    const std::string& bottom() const { return sides()[2]; }
    const std::string& right() const { return sides()[3]; }

protected:
    // "NSEdgeInsets" on AppKit documents, "UIEdgeInsets" otherwise.
    std::string structureName() const override;
};

class DirectionalEdgeInsetsProperty : public FourSidedInsetsProperty {
public:
    enum class Key { top, leading, bottom, trailing };

    DirectionalEdgeInsetsProperty(const Element& element, NodeRef node, const std::string& key,
                                  std::optional<std::string> name = std::nullopt);

    const std::string& top() const { return sides()[0]; }
    const std::string& leading() const { return sides()[1]; }
    const std::string& bottom() const { return sides()[2]; }
    const std::string& trailing() const { return sides()[3]; }

protected:
    std::string structureName() const override;
};

}  // namespace ondrix
