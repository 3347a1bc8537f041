#pragma once
// A "font" child: which of seven font kinds the tag describes is decided once when it is read (text
// style, then meta font, then named font, then appearance font), and written as the expression that
// makes the font: NSFont in AppKit documents, UIFont in the others.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

#include <optional>
#include <string>

namespace ondrix {

class FontProperty : public KeyedElementProperty {
public:
    struct Kind {
        enum class Case { custom, system, systemWithWeight, systemWithControlSize, systemOfNamedSize, predefined, textStyle };
        Case kind;
        // The font name, weight, control size, size constant, factory method or text style of the case.
        std::string name;
        // The point size, for the cases that take one.
        std::string size;
        // The weight of systemWithControlSize.
        std::string weight;

        friend bool operator==(const Kind&, const Kind&) = default;
    };

    FontProperty(const Element& element, NodeRef node, const std::string& key,
                 std::optional<std::string> name = std::nullopt);

    // The decided kind; a tag that described none reads as the system font at the default size.
    const Kind& kind();
    const std::optional<std::string>& metaFontAttribute() const { return metaFont_; }
    const std::optional<std::string>& nameAttribute() const { return name_; }
    const std::optional<std::string>& sizeAttribute() const { return size_; }
    const std::optional<std::string>& textStyleAttribute() const { return textStyle_; }
    bool usesAppearanceFont() const { return usesAppearanceFont_; }

    // The size attribute, else 13 in AppKit documents and 17 in the others.
    std::string sizeOrDefault() const;
    // The textStyle kind; none without the attribute, and none with an error for an unknown style.
    std::optional<Kind> textStyleKind();

    bool processAttribute(const AttributeType& attribute, const std::string& value) override;
    // A size that is not a number is recorded as unableToEncode and written as the default size.
    SourceCode value(const EncodingContext& context) override;

protected:
    void didValidate() override;

private:
    std::optional<Kind> metaFontKind() const;
    bool isAppKit() const;
    // The size text as written when it is a number; otherwise the default size, with an error.
    std::string writtenSize(const std::string& size);

    std::optional<Kind> kind_;
    std::optional<std::string> metaFont_;
    std::optional<std::string> name_;
    std::optional<std::string> size_;
    std::optional<std::string> textStyle_;
    bool usesAppearanceFont_ = false;
};

}  // namespace ondrix
