#pragma once
// A "fontDescription" child of UIKit and tvOS documents: the system font (plain, with a weight, italic or
// bold), a font by name, or the preferred font of a text style, written as a UIFont expression whatever
// the runtime.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

#include <optional>
#include <string>

namespace ondrix {

class FontDescriptionProperty : public KeyedElementProperty {
public:
    struct FontType {
        enum class Case { system, systemWithWeight, italicSystem, boldSystem, custom, style };
        Case kind = Case::system;
        std::string pointSize = "17";
        // The weight case of systemWithWeight.
        std::string weight;
        // The font name of custom; the text style of style.
        std::string name;
        // Kept for custom, never written.
        std::string family;

        friend bool operator==(const FontType&, const FontType&) = default;
    };

    FontDescriptionProperty(const Element& element, NodeRef node, const std::string& key,
                            std::optional<std::string> name = std::nullopt);

    // The system font at 17 until the tag says otherwise.
    const FontType& type() const { return type_; }

    // "name", "family", "pointSize", "type", "weight" and "style".
    std::vector<AttributeType> acceptedKeys() const override;
    // A style outside the text-style map gives empty code and records unableToEncode; a point size that is
    // not a number or a weight that is not a plain name records unableToEncode and is not written.
    SourceCode value(const EncodingContext& context) override;
    // None when the value is empty, so that a font that cannot be written leaves no broken assignment.
    std::vector<SourceCode> statements(const EncodingContext& context) override;

    // The UIFont.TextStyle member of a document text style ("UICTFontTextStyleBody" gives "body").
    static std::optional<std::string> textStyleName(const std::string& style);
    // "UIFont.systemFont(ofSize: p)" at the tag's point size: 17 when the size is not a number, with the
    // error recorded on this property.
    SourceCode systemFontOfItsSize();

protected:
    void didValidate() override;

private:
    // "UIFont.systemFont(ofSize: p)" of a size already checked.
    static SourceCode systemFontCode(const std::string& pointSize);
    // The point size when it is a number; otherwise 17, with an error.
    std::string writtenPointSize();

    FontType type_;
};

}  // namespace ondrix
