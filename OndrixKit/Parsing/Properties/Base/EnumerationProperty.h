#pragma once
// An attribute holding one word of a fixed set, written as a Swift enumeration case (".name").
// The creating element sets the case name; the subclasses map the words of one attribute through
// their table.

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

#include <span>
#include <string_view>

namespace ondrix {

class EnumerationProperty : public AttributeProperty {
public:
    // One word of a table: the document's word, the Swift case, whether it is the default, and whether
    // it produces code at all (a word accepted without a statement clears isEncodableProperty).
    struct Row {
        std::string_view word;
        std::string_view caseName;
        bool isDefault = false;
        bool isEncodable = true;
    };
    // The kind of error an unknown word records.
    enum class Miss { unableToEncode, unableToInitialize, unableToEncodeEnumeration };
    // The words of one attribute, and how and where an unknown word is reported.
    struct Table {
        std::span<const Row> rows;
        std::string_view file;
        int line;
        Miss miss = Miss::unableToEncode;
    };

    // The case name starts empty.
    EnumerationProperty(const Element& element, std::string value, const AttributeType& attribute,
                        std::optional<std::string> name = std::nullopt);

    const std::string& enumerationValue() const { return enumerationValue_; }
    void setEnumerationValue(std::string caseName) { enumerationValue_ = std::move(caseName); }

    SourceCode value(const EncodingContext& context) override;
    using AttributeProperty::value;

    // Sets the case of the first row whose word equals the value exactly; records the table's error for
    // a word it lacks, naming the property's own class. Subclass constructors call it, and hooks that make
    // a plain EnumerationProperty.
    void mapValue(const Table& table);

private:
    OndrixError::Kind missKind(Miss miss) const;

    std::string enumerationValue_;
};

// The table-mapped kinds; each maps the attribute's word when it is made.

// "contentMode" of UIKit views and "imageContentMode" of background configurations; "scaleToFill" is
// the default.
class ContentModeProperty : public EnumerationProperty {
public:
    ContentModeProperty(const Element& element, std::string value, const AttributeType& attribute);
};

// "semanticContentAttribute" of views.
class SemanticProperty : public EnumerationProperty {
public:
    SemanticProperty(const Element& element, std::string value, const AttributeType& attribute);
};

// "symbolScale" of image references.
class SymbolScaleProperty : public EnumerationProperty {
public:
    SymbolScaleProperty(const Element& element, std::string value, const AttributeType& attribute);
};

// "renderingMode" of image references.
class RenderingModeProperty : public EnumerationProperty {
public:
    RenderingModeProperty(const Element& element, std::string value, const AttributeType& attribute);
};

}  // namespace ondrix
