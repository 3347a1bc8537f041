#pragma once
// The "attributes" of one attributed-string run: font, colours, underline, strikethrough, kern and stroke
// width, each one entry of a Swift attributes dictionary (".kern: NSNumber(1.5)"), and the run's paragraph
// style and shadow as child elements.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"

#include <string_view>

namespace ondrix {

// A property written as one entry of an attributes dictionary: ".key: value".
class AttributeEntry {
public:
    virtual ~AttributeEntry() = default;
    // The attribute key's member, "kern" for ".kern".
    virtual std::string_view entryKey() const = 0;
};

class AttributedStringAttributesElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    // The supported attribute keys under "color", "font", "integer" and "real".
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // "paragraphStyle" and "shadow", whatever their key.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // Keeps one entry per dictionary key, since a literal naming a key twice stops the app: the first
    // tag of each key, except that "NSFont" is taken over "NSOriginalFont". The others are kept for lookup.
    void didProcess() override;

private:
    class ForegroundColor;
    class BackgroundColor;
    class UnderlineColor;
    class StrikethroughColor;
    class StrokeColor;
    class AttributedStringFontAttributeProperty;
    class UnderlineProperty;
    class StrikethroughProperty;
    class KernProperty;
    class StrokeWidthProperty;
};

}  // namespace ondrix
