/*
 * Turns the attributes of an attributed string into dictionary entries such as ".underlineStyle:
 * NSUnderlineStyle.single". The tables pick a property class by node tag and key; that class
 * supplies the entry's key, and EntryProperty joins it to the code of the value. After processing,
 * didProcess makes sure that no two properties write the same key. A value that cannot be written
 * becomes empty code, which statements() answers with no entry.
 */
#include "OndrixKit/Parsing/Elements/ATS/AttributedStringAttributesElement.h"

#include "OndrixKit/Parsing/Elements/ATS/ParagraphStyleElement.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/FontProperty.h"
#include "OndrixKit/Parsing/Elements/ATS/ShadowElement.h"
#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberValueProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include <map>

namespace ondrix {

namespace {

constexpr std::string_view attributesFile = "OndrixKit/Parsing/Elements/ATS/AttributedStringAttributesElement";

// The entry of the property's value; none when the value could not be written, so that the dictionary
// keeps no entry without a value.
template <class Base>
class EntryProperty : public Base, public AttributeEntry {
public:
    using Base::Base;

    // value is looked up through this because Base is a template parameter, and the call is
    // virtual, so a class such as UnderlineProperty supplies its own code here.
    SourceCode statement(const EncodingContext& context) override { return entry(this->value(context)); }
    std::vector<SourceCode> statements(const EncodingContext& context) override
    {
        const auto value = this->value(context);
        if (value.isEmpty())
            return {};
        return {entry(value)};
    }

private:
    SourceCode entry(const SourceCode& value) const
    {
        return SourceCode::enumerationValue(std::string(entryKey())) + SourceCode::colon() + SourceCode::space() + value;
    }
};

// "NSNumber(value)" of a number written as in the document; text that is not a number is not written.
template <class Self>
SourceCode nsNumberCode(Self& property)
{
    const auto number = numberCode(property, property.value(), std::string(attributesFile), 64);
    // Returning here avoids a call with nothing in its brackets, and the empty code makes
    // statements() leave the entry out.
    if (number.isEmpty())
        return SourceCode::empty();
    return SourceCode::expand("[*]([*])", {SourceCode::systemClassName("NSNumber"), number});
}

struct UnderlineStyle {
    std::string_view value;
    // Empty: the empty style "NSUnderlineStyle()".
    std::string_view caseName;
    std::string_view swift4CaseName;
};

// Values are compared as whole texts, not as bit masks: "257", which would join single and
// patternDot, matches no row and ends as an encoding error.
constexpr UnderlineStyle underlineStyles[] = {
    {"0", "", "styleNone"},
    {"1", "single", "styleSingle"},
    {"2", "thick", "styleThick"},
    {"9", "double", "styleDouble"},
    {"256", "patternDot", "patternDot"},
    {"512", "patternDash", "patternDash"},
    {"768", "patternDashDot", "patternDashDot"},
    {"1024", "patternDashDotDot", "patternDashDotDot"},
    {"32768", "byWord", "byWord"},
};

}  // namespace

// The color classes differ in their entry key alone; the code of the value comes from
// ColorProperty.
class AttributedStringAttributesElement::ForegroundColor : public EntryProperty<ColorProperty> {
public:
    using EntryProperty::EntryProperty;
    std::string_view entryKey() const override { return "foregroundColor"; }
};

class AttributedStringAttributesElement::BackgroundColor : public EntryProperty<ColorProperty> {
public:
    using EntryProperty::EntryProperty;
    std::string_view entryKey() const override { return "backgroundColor"; }
};

class AttributedStringAttributesElement::UnderlineColor : public EntryProperty<ColorProperty> {
public:
    using EntryProperty::EntryProperty;
    std::string_view entryKey() const override { return "underlineColor"; }
};

class AttributedStringAttributesElement::StrikethroughColor : public EntryProperty<ColorProperty> {
public:
    using EntryProperty::EntryProperty;
    std::string_view entryKey() const override { return "strikethroughColor"; }
};

class AttributedStringAttributesElement::StrokeColor : public EntryProperty<ColorProperty> {
public:
    using EntryProperty::EntryProperty;
    std::string_view entryKey() const override { return "strokeColor"; }
};

// Serves both NSFont and NSOriginalFont, so one string can hold two properties with the key
// "font"; didProcess settles which of them is written.
class AttributedStringAttributesElement::AttributedStringFontAttributeProperty : public EntryProperty<FontProperty> {
public:
    using EntryProperty::EntryProperty;
    std::string_view entryKey() const override { return "font"; }
};

// The using declaration for value keeps the inherited value() without arguments visible, which the
// override taking a context would otherwise hide; the comparison with the table needs it.
class AttributedStringAttributesElement::UnderlineProperty : public EntryProperty<KeyedIntegerProperty> {
public:
    using EntryProperty::EntryProperty;
    using EntryProperty::value;
    std::string_view entryKey() const override { return "underlineStyle"; }

    // "NSUnderlineStyle.single", with the older case names for Swift 4.0; only the nine known texts.
    SourceCode value(const EncodingContext& context) override
    {
        for (const UnderlineStyle& style : underlineStyles) {
            if (style.value != value())
                continue;
            // Swift 4.2 already takes the newer names: "1" gives NSUnderlineStyle.styleSingle for
            // 4.0 and NSUnderlineStyle.single for 4.2 and 5.
            const bool isSwift4 = context.swiftVersion() == SwiftVersion::v4_0_0;
            const std::string_view caseName = isSwift4 ? style.swift4CaseName : style.caseName;
            // Reached by "0" for versions after 4.0, where the empty style has no case to name;
            // for 4.0 the same value gives NSUnderlineStyle.styleNone.
            if (caseName.empty())
                return SourceCode::expand("[*]()", {SourceCode::systemClassName("NSUnderlineStyle")});
            return SourceCode::systemClassName("NSUnderlineStyle") + SourceCode::enumerationValue(std::string(caseName));
        }
        // The error carries the text that was not recognized, and the entry is then left out.
        addEncodingErrorOnce(*this, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), value()},
                             std::string(attributesFile), 138);
        return SourceCode::empty();
    }
};

// Inherits the value code, so it accepts the same nine texts as the underline and differs in the
// key.
class AttributedStringAttributesElement::StrikethroughProperty : public UnderlineProperty {
public:
    using UnderlineProperty::UnderlineProperty;
    std::string_view entryKey() const override { return "strikethroughStyle"; }
};

class AttributedStringAttributesElement::KernProperty : public EntryProperty<KeyedRealProperty> {
public:
    using EntryProperty::EntryProperty;
    using EntryProperty::value;
    std::string_view entryKey() const override { return "kern"; }
    // The context goes unused because a number is written the same way for each Swift version.
    SourceCode value(const EncodingContext&) override { return nsNumberCode(*this); }
};

class AttributedStringAttributesElement::StrokeWidthProperty : public EntryProperty<KeyedRealProperty> {
public:
    using EntryProperty::EntryProperty;
    using EntryProperty::value;
    std::string_view entryKey() const override { return "strokeWidth"; }
    SourceCode value(const EncodingContext&) override { return nsNumberCode(*this); }
};

// Tag and key together choose the class: a color node with the key NSStrokeColor becomes a
// StrokeColor, written under "strokeColor".
std::shared_ptr<Property> AttributedStringAttributesElement::propertyForKeyedNode(const NodeRef& node,
                                                                                 const std::string& key)
{
    static constexpr KeyedRow rows[] = {
        {"color", "NSColor", keyedOf<ForegroundColor>},
        {"color", "NSBackgroundColor", keyedOf<BackgroundColor>},
        {"color", "NSUnderlineColor", keyedOf<UnderlineColor>},
        {"color", "NSStrikethroughColor", keyedOf<StrikethroughColor>},
        {"color", "NSStrokeColor", keyedOf<StrokeColor>},
        {"font", "NSFont", keyedOf<AttributedStringFontAttributeProperty>},
        {"font", "NSOriginalFont", keyedOf<AttributedStringFontAttributeProperty>},
        {"integer", "NSUnderline", keyedOf<UnderlineProperty>},
        {"integer", "NSStrikethrough", keyedOf<StrikethroughProperty>},
        {"real", "NSKern", keyedOf<KernProperty>},
        {"real", "NSStrokeWidth", keyedOf<StrokeWidthProperty>},
    };
    return propertyFromTable(rows, *this, node, key);
}

// Paragraph styles and shadows are nodes with content of their own, so they become child elements
// and not keyed properties.
std::shared_ptr<Element> AttributedStringAttributesElement::elementForNode(const NodeRef& node)
{
    static constexpr ChildRow children[] = {
        {"paragraphStyle", makeElementOf<ParagraphStyleElement>},
        {"shadow", makeElementOf<ShadowElement>},
    };
    return elementFromTable(children, node, context());
}

// Leaves one encodable property for each entry key, since a Swift dictionary literal with a
// repeated key stops the program at run time. The first property keeps the key, except that NSFont
// takes it from NSOriginalFont in whichever order they come.
void AttributedStringAttributesElement::didProcess()
{
    NonEncodableElement::didProcess();
    const auto isOriginalFont = [](const Property& property) {
        const std::string_view* key = property.node()->attributes().find("key");
        return key && *key == "NSOriginalFont";
    };
    // Holds the property that currently owns each entry key. The views point at string literals
    // and the pointers at properties the element holds, so both stay valid throughout the loop.
    std::map<std::string_view, Property*> written;
    for (const auto& property : properties()) {
        const auto* entry = modelCast<const AttributeEntry>(property.get());
        if (!entry)
            continue;
        // When the key is already there, emplace changes nothing and taken points at the present
        // owner, which the next checks compare with the newcomer.
        auto [taken, isFirst] = written.emplace(entry->entryKey(), property.get());
        if (isFirst)
            continue;
        // NSOriginalFont followed by NSFont: the earlier property loses its trait and the later
        // one becomes the owner. In the reverse order, or with two NSFont properties, the else
        // branch drops the newcomer.
        if (isOriginalFont(*taken->second) && !isOriginalFont(*property)) {
            clearTrait(*taken->second, PropertyTraits::isEncodableProperty);
            taken->second = property.get();
        } else {
            clearTrait(*property, PropertyTraits::isEncodableProperty);
        }
    }
}

}  // namespace ondrix
