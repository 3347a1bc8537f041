/*
 * Decides which font a tag asks for and writes the expression that makes it. processAttribute()
 * gathers the raw texts, didValidate() then needs them complete to settle kind_, and value() turns
 * that kind into code. Meta font names are resolved through a table whose rows may differ between
 * AppKit documents and the others. Sizes remain unchecked document text until value() passes them
 * through writtenSize().
 */
#include "OndrixKit/Parsing/Elements/ATS/Properties/FontProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include <algorithm>
#include <array>

namespace ondrix {

namespace {

using Case = FontProperty::Kind::Case;

constexpr std::string_view fontFile = "OndrixKit/Parsing/Elements/ATS/Properties/FontProperty";

// These words serve both as attribute values and as written member names, so a match is passed on
// unchanged.
constexpr std::array<std::string_view, 11> textStyles{"callout",  "body",        "caption1", "caption2",
                                                      "headline", "subheadline", "title1",   "title2",
                                                      "title3",   "largeTitle",  "footnote"};

// Not a number, so it cannot be confused with a fixed size such as "14" in the table. sized()
// replaces it before a Kind is made, so it never reaches the written code.
constexpr std::string_view sizeMark = "S";

// One meta font: the kind in AppKit documents, and in the others where that differs. A size of
// sizeMark stands for sizeOrDefault().
struct MetaFont {
    // The text of the metaFont attribute, matched exactly.
    std::string_view name;
    Case kind;
    // Becomes Kind::name, so its meaning follows the kind: a weight, a control size or an NSFont
    // factory method.
    std::string_view caseName;
    std::string_view size;
    // Set only in rows of systemWithControlSize, whose caseName is already taken by the control
    // size.
    std::string_view weight = {};
    // When false, the three fields below replace kind, name and size outside AppKit, and the
    // weight is dropped.
    bool isSameElsewhere = true;
    Case otherKind = Case::system;
    std::string_view otherName = {};
    std::string_view otherSize = {};
};

// With no size attribute, "menu" gives menuFont at 13 in AppKit documents. Elsewhere it gives the
// system font at 14, whatever size the tag has, because that row names a fixed size and not
// sizeMark.
constexpr MetaFont metaFonts[] = {
    {"system", Case::system, {}, sizeMark},
    {"miniSystemBold", Case::systemWithControlSize, "mini", {}, "bold"},
    {"smallSystemBold", Case::systemWithControlSize, "small", {}, "bold"},
    {"smallSystem", Case::systemWithControlSize, "small", {}, "regular", false, Case::systemOfNamedSize,
     "smallSystemFontSize"},
    {"miniSystem", Case::systemWithControlSize, "mini", {}, "regular"},
    {"systemBold", Case::systemWithWeight, "bold", sizeMark},
    {"systemUltraLight", Case::systemWithWeight, "ultraLight", sizeMark},
    {"systemThin", Case::systemWithWeight, "thin", sizeMark},
    {"systemLight", Case::systemWithWeight, "light", sizeMark},
    {"systemMedium", Case::systemWithWeight, "medium", sizeMark},
    {"systemSemibold", Case::systemWithWeight, "semibold", sizeMark},
    {"systemHeavy", Case::systemWithWeight, "heavy", sizeMark},
    {"systemBlack", Case::systemWithWeight, "black", sizeMark},
    {"cellTitle", Case::system, {}, sizeMark},
    {"controlContent", Case::predefined, "controlContentFont", sizeMark},
    {"label", Case::predefined, "labelFont", sizeMark},
    {"menu", Case::predefined, "menuFont", sizeMark, {}, false, Case::system, {}, "14"},
    {"menuBar", Case::predefined, "menuBarFont", sizeMark},
    {"message", Case::predefined, "messageFont", sizeMark, {}, false, Case::system, {}, sizeMark},
    {"palette", Case::predefined, "paletteFont", sizeMark},
    {"titleBar", Case::predefined, "titleBarFont", sizeMark},
    {"toolTip", Case::predefined, "toolTipsFont", sizeMark, {}, false, Case::system, {}, "11"},
    {"user", Case::predefined, "userFont", sizeMark},
    {"fixedUser", Case::predefined, "userFixedPitchFont", sizeMark},
};

std::string sized(std::string_view size, const std::string& sizeOrDefault)
{
    // The mark becomes the tag's size or the default, "11" stays "11", and an empty size stays
    // empty for the kinds that take no point size.
    return size == sizeMark ? sizeOrDefault : std::string(size);
}

SourceCode labelled(std::string label, SourceCode value)
{
    return SourceCode::methodParameter(std::move(label), value);
}

SourceCode systemFont(const std::string& fontClass, SourceCode size)
{
    return SourceCode::systemClassName(fontClass) + SourceCode::dot() + SourceCode::methodName("systemFont") +
           SourceCode::leftParenthesis() + labelled("ofSize", std::move(size)) + SourceCode::rightParenthesis();
}

}  // namespace

FontProperty::FontProperty(const Element& element, NodeRef node, const std::string& key, std::optional<std::string> name)
    : KeyedElementProperty(element, std::move(node), key, std::move(name))
{
}

bool FontProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    // Values are only stored here, because the choice between them depends on which others are
    // present. Letter case does not matter for usesAppearanceFont: "YES" and "yes" both turn it
    // on, and any other word turns it off.
    const std::string& name = attribute.attributeName();
    if (name == "metaFont")
        metaFont_ = value;
    else if (name == "name")
        name_ = value;
    else if (name == "size")
        size_ = value;
    else if (name == "usesAppearanceFont")
        usesAppearanceFont_ = lowercasedText(value) == "yes";
    else if (name == "textStyle")
        textStyle_ = value;
    else
        return KeyedElementProperty::processAttribute(attribute, value);
    return true;
}

void FontProperty::didValidate()
{
    KeyedElementProperty::didValidate();
    // An unknown style records its error inside the call and then falls through, so a tag that
    // also has a usable metaFont still gets that font.
    if (auto style = textStyleKind()) {
        kind_ = std::move(style);
        // AppKit has preferredFont(forTextStyle:) only from macOS 11.0, so the property carries
        // that requirement. The other kinds set none.
        setAvailability(std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::macOS_11_0}));
    } else if (auto meta = metaFontKind()) {
        kind_ = std::move(meta);
    } else if (name_ && size_) {
        // Both are needed: a name without a size goes on to the appearance font, or to the error.
        kind_ = Kind{Case::custom, *name_, *size_, {}};
    } else if (usesAppearanceFont_) {
        kind_ = Kind{Case::system, {}, sizeOrDefault(), {}};
    } else {
        // kind_ stays empty after this error; kind() fills it when it is first asked.
        addProcessingError(OndrixError::Kind::UnableToInitializeElement{simpleTypeNameOf(*this), attributeList()},
                           std::string(fontFile), 120);
    }
}

const FontProperty::Kind& FontProperty::kind()
{
    // Uses the tag's own size if there is one: a tag with only size "20" is reported by
    // didValidate() and still read as the system font at 20. The result is stored, so later calls
    // return the same object.
    if (!kind_)
        kind_ = Kind{Case::system, {}, sizeOrDefault(), {}};
    return *kind_;
}

bool FontProperty::isAppKit() const
{
    return context()->runtime() == TargetRuntime::macOS;
}

std::string FontProperty::sizeOrDefault() const
{
    // Returned unchecked, even when it is not a number; writtenSize() deals with that when code is
    // written.
    if (size_)
        return *size_;
    return isAppKit() ? "13" : "17";
}

std::optional<FontProperty::Kind> FontProperty::textStyleKind()
{
    if (!textStyle_)
        return std::nullopt;
    if (std::ranges::find(textStyles, *textStyle_) != textStyles.end())
        return Kind{Case::textStyle, *textStyle_, {}, {}};
    addProcessingError(OndrixError::Kind::UnknownValueForAttribute{simpleTypeNameOf(*this), AttributeType("textStyle"),
                                                                   *textStyle_, node()},
                       std::string(fontFile), 150);
    return std::nullopt;
}

std::optional<FontProperty::Kind> FontProperty::metaFontKind() const
{
    if (!metaFont_)
        return std::nullopt;
    const std::string size = sizeOrDefault();
    for (const MetaFont& meta : metaFonts) {
        if (meta.name != *metaFont_)
            continue;
        if (!isAppKit() && meta.name == "user") {
            // Outside AppKit the user font is the system font only when no attribute name remains that
            // differs from both the key and the meta font.
            const std::string key = attribute() ? attribute()->attributeName() : std::string();
            const auto& attributes = node()->attributes();
            const bool othersRemain = std::any_of(attributes.begin(), attributes.end(), [&](const auto& attribute) {
                return attribute.first != key && attribute.first != *metaFont_;
            });
            if (othersRemain)
                return std::nullopt;
            return Kind{Case::system, {}, size, {}};
        }
        // AppKit documents take the first half of the row. Others do so too when the row is marked
        // the same: "label" stays predefined there, and value() then writes it as the system font.
        if (isAppKit() || meta.isSameElsewhere)
            return Kind{meta.kind, std::string(meta.caseName), sized(meta.size, size), std::string(meta.weight)};
        // No weight is passed on: "smallSystem" loses "regular" here and becomes the system font
        // at the constant smallSystemFontSize.
        return Kind{meta.otherKind, std::string(meta.otherName), sized(meta.otherSize, size), {}};
    }
    // An unlisted name records no error here. didValidate() goes on to the named font and the
    // appearance font, and reports the tag only if those fail as well.
    return std::nullopt;
}

std::string FontProperty::writtenSize(const std::string& size)
{
    const auto number = writtenNumbers(*this, {size}, std::string(fontFile), 200);
    if (number)
        return number->front();
    // sizeOrDefault() would not do here, since with a size attribute it can hand back the very
    // text that has just failed.
    return isAppKit() ? "13" : "17";
}

SourceCode FontProperty::value(const EncodingContext&)
{
    const std::string fontClass = isAppKit() ? "NSFont" : "UIFont";
    // Asked through kind() because kind_ is empty for a tag that described no font.
    const Kind current = kind();
    switch (current.kind) {
    case Case::custom: {
        // Checked once and written twice. The initializer by name gives an optional, so the system
        // font of the same size follows as the fallback: name "Demo" and size "12" give a font
        // named "Demo" at 12, or else the system font at 12.
        const std::string size = writtenSize(current.size);
        return SourceCode::systemClassName(fontClass) + SourceCode::leftParenthesis() +
               labelled("name", SourceCode::stringValue(current.name)) + SourceCode::comma() + SourceCode::space() +
               labelled("size", SourceCode::numericValue(size)) + SourceCode::rightParenthesis() + SourceCode::space() +
               SourceCode::questionMark() + SourceCode::questionMark() + SourceCode::space() +
               systemFont(fontClass, SourceCode::numericValue(size));
    }
    case Case::system:
        return systemFont(fontClass, SourceCode::numericValue(writtenSize(current.size)));
    case Case::systemWithWeight:
        // The name holds the weight here: "systemBold" without a size gives weight bold at 13 in
        // AppKit documents and at 17 in the others.
        return SourceCode::systemClassName(fontClass) + SourceCode::dot() + SourceCode::methodName("systemFont") +
               SourceCode::leftParenthesis() + labelled("ofSize", SourceCode::numericValue(writtenSize(current.size))) +
               SourceCode::comma() + SourceCode::space() +
               labelled("weight", SourceCode::enumerationValue(current.name)) + SourceCode::rightParenthesis();
    // The size of this kind is itself an expression; current.size is empty and must not go through
    // writtenSize().
    case Case::systemWithControlSize: {
        // UIKit has no control sizes: its small system size, or AppKit's mini size of 9 points.
        SourceCode size = SourceCode::systemClassName("NSFont") + SourceCode::dot() +
                          SourceCode::methodName("systemFontSize") + SourceCode::leftParenthesis() +
                          labelled("for", SourceCode::enumerationValue(current.name)) + SourceCode::rightParenthesis();
        // Replaces the whole expression built above, which names NSFont and would not compile in
        // UIKit code.
        if (!isAppKit()) {
            // The table uses only the control sizes small and mini, so whatever is not small is
            // mini.
            size = current.name == "small" ? SourceCode::systemClassName(fontClass) + SourceCode::dot() +
                                                 SourceCode::propertyName("smallSystemFontSize")
                                           : SourceCode::numericValue("9");
        }
        return SourceCode::systemClassName(fontClass) + SourceCode::dot() + SourceCode::methodName("systemFont") +
               SourceCode::leftParenthesis() + labelled("ofSize", size) + SourceCode::comma() + SourceCode::space() +
               labelled("weight", SourceCode::enumerationValue(current.weight)) + SourceCode::rightParenthesis();
    }
    // Only "smallSystem" outside AppKit leads here, so the class comes out as UIFont both times.
    case Case::systemOfNamedSize:
        return SourceCode::expand("[*].[*]([*]: [*].[*])",
                                  {SourceCode::systemClassName(fontClass), SourceCode::methodName("systemFont"),
                                   SourceCode::argumentLabel("ofSize"), SourceCode::systemClassName(fontClass),
                                   SourceCode::propertyName(current.name)});
    case Case::predefined:
        // The role fonts are AppKit's; UIKit takes the system font at the size.
        if (!isAppKit())
            return systemFont(fontClass, SourceCode::numericValue(writtenSize(current.size)));
        // The name is the factory method: "controlContent" without a size gives controlContentFont
        // at 13.
        return SourceCode::systemClassName(fontClass) + SourceCode::dot() + SourceCode::methodName(current.name) +
               SourceCode::leftParenthesis() + labelled("ofSize", SourceCode::numericValue(writtenSize(current.size))) +
               SourceCode::rightParenthesis();
    // textStyleKind() let only listed styles through, so the name can be written as a member
    // without another check. The tag's size plays no part.
    case Case::textStyle:
        return SourceCode::expand("[*].[*]([*]: [*])",
                                  {SourceCode::systemClassName(fontClass), SourceCode::methodName("preferredFont"),
                                   SourceCode::argumentLabel("forTextStyle"),
                                   SourceCode::enumerationValue(current.name)});
    }
    // Each of the seven kinds returns inside the switch.
    return {};
}

}  // namespace ondrix
