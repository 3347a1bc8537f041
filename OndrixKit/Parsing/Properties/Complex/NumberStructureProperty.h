#pragma once
// A keyed child whose attributes are the numbers of one structure value (a size, an inset, an offset,
// edge insets), read all together or not at all and written as "Name(label: n, …)" with "0.0" written "0".
// The kinds differ only in their fields, so each is a layout over this one base. A field that is not a
// plain number is never written into code: it records unableToEncode instead.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

#include <string_view>
#include <vector>

namespace ondrix {

class NumberStructureProperty : public KeyedElementProperty {
public:
    struct Field {
        std::string_view attribute;
        std::string_view label;
    };
    struct Layout {
        std::string_view structureName;
        // In field order; the attributes are the accepted keys.
        std::vector<Field> fields;
        // Where problems are reported as found.
        std::string_view errorFile;
        int errorLine = 0;
        // Whether a missing attribute is recorded as unableToInitializeElement; otherwise all fields stay empty.
        bool reportsMissing = false;
    };

    // The text of the field read from the attribute, "" when the fields were not read.
    const std::string& field(std::string_view attribute) const;
    // Every field's text, in field order.
    const std::vector<std::string>& fields() const { return texts_; }
    void setField(std::string_view attribute, std::string text);

    std::vector<AttributeType> acceptedKeys() const override;
    SourceCode value(const EncodingContext& context) override;

protected:
    NumberStructureProperty(const Element& element, NodeRef node, const std::string& key,
                            std::optional<std::string> name, const Layout& layout);

    void didValidate() override;
    // The structure written; the layout's by default.
    virtual std::string structureName() const;

private:
    const Layout& layout_;
    std::vector<std::string> texts_;
};

// "size" children with a key: CGSize(width:height:); a missing side is recorded.
class SizeProperty : public NumberStructureProperty {
public:
    SizeProperty(const Element& element, NodeRef node, const std::string& key,
                 std::optional<std::string> name = std::nullopt);

    const std::string& width() const { return field("width"); }
    const std::string& height() const { return field("height"); }
};

// The "value" children of AppKit windows ("minSize", "maxSize"), which also carry a "type".
class ValueSizeProperty : public SizeProperty {
public:
    using SizeProperty::SizeProperty;

    bool processAttribute(const AttributeType& attribute, const std::string& value) override;
};

// "inset" children: UIEdgeInsets from minY, minX, maxY and maxX; a missing side leaves all four empty
// without an error.
class InsetProperty : public NumberStructureProperty {
public:
    InsetProperty(const Element& element, NodeRef node, const std::string& key,
                  std::optional<std::string> name = std::nullopt);

    const std::string& top() const { return field("minY"); }
    const std::string& left() const { return field("minX"); }
    const std::string& bottom() const { return field("maxY"); }
    const std::string& right() const { return field("maxX"); }
};

}  // namespace ondrix
