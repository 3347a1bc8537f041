/*
 * Turns the attributes and children of an AppKit text view into properties and elements that know
 * how to write themselves. Attributes pass through a chain: the text view's table, then the plain
 * text table, then the hook all views have, and the first to claim one ends the search. Most rows
 * become simple assignments, while a few property classes change the member, the value or the
 * whole statement. The attributed string is the one child element kept as state, and its encoder
 * ends by handing the result to the text storage.
 */
#include "OndrixKit/Parsing/Elements/Views/AKTextViewElement.h"

#include "OndrixKit/Parsing/Elements/ATS/AttributedStringEncoder.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/TextContentTypeProperty.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/TextEnumerationProperties.h"
#include "OndrixKit/Parsing/Elements/ATS/TextInputTraitsElement.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Controls/Properties/AllowedInputSourceLocalesProperty.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/Views/TextViewConstructor.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"

#include <string_view>

namespace ondrix {

namespace {

// Passed along with __LINE__ to mapValue and addProcessingError, so that a value that cannot be
// mapped is reported with its place in the source.
constexpr std::string_view textViewFile = "OndrixKit/Parsing/Elements/Views/AKTextViewElement";

using Row = EnumerationProperty::Row;

// Each row pairs the document's value with the enumeration member that stands for it: "word"
// becomes selectByWord.
constexpr Row selectionGranularities[] = {{"word", "selectByWord"}, {"paragraph", "selectByParagraph"}};
constexpr Row layoutOrientations[] = {{"vertical", "vertical"}};

// The third column names the member where it differs from the attribute, so "verticallyResizable"
// is written as isVerticallyResizable. Rows without it leave the name to the property.
constexpr AttributeRow textRows[] = {
    {"verticallyResizable", attributeOf<BoolProperty>, "isVerticallyResizable"},
    {"horizontallyResizable", attributeOf<BoolProperty>, "isHorizontallyResizable"},
    {"baseWritingDirection", attributeOf<BaseWritingDirectionProperty>},
    {"contentType", attributeOf<TextContentTypeProperty>},
};

using TextView = AK::TextViewElement;

// Three rows need more than an assignment under a fixed name: "findStyle" picks its member by
// value, "layoutOrientation" becomes a method call, and "allowsNonContiguousLayout" goes through
// the layout manager.
constexpr AttributeRow textViewRows[] = {
    {"selectionGranularity", attributeOf<TextView::SelectionGranularityProperty>},
    {"findStyle", attributeOf<TextView::FindStyleProperty>},
    {"layoutOrientation", attributeOf<TextView::TextLayoutOrientation>},
    {"importsGraphics", attributeOf<BoolProperty>},
    {"drawsBackground", attributeOf<BoolProperty>},
    {"allowsCharacterPickerTouchBarItem", attributeOf<BoolProperty>},
    {"allowsUndo", attributeOf<BoolProperty>},
    {"usesInspectorBar", attributeOf<BoolProperty>},
    {"usesRuler", attributeOf<BoolProperty>},
    {"usesFontPanel", attributeOf<BoolProperty>},
    {"allowsImageEditing", attributeOf<BoolProperty>},
    {"allowsDocumentBackgroundColorChange", attributeOf<BoolProperty>},
    {"textCompletion", attributeOf<BoolProperty>, "isAutomaticTextCompletionEnabled"},
    {"dashSubstitution", attributeOf<BoolProperty>, "isAutomaticDashSubstitutionEnabled"},
    {"textReplacement", attributeOf<BoolProperty>, "isAutomaticTextReplacementEnabled"},
    {"dataDetection", attributeOf<BoolProperty>, "isAutomaticDataDetectionEnabled"},
    {"linkDetection", attributeOf<BoolProperty>, "isAutomaticLinkDetectionEnabled"},
    {"fieldEditor", attributeOf<BoolProperty>, "isFieldEditor"},
    {"quoteSubstitution", attributeOf<BoolProperty>, "isAutomaticQuoteSubstitutionEnabled"},
    {"incrementalSearchingEnabled", attributeOf<BoolProperty>, "isIncrementalSearchingEnabled"},
    {"continuousSpellChecking", attributeOf<BoolProperty>, "isContinuousSpellCheckingEnabled"},
    {"smartInsertDelete", attributeOf<BoolProperty>, "smartInsertDeleteEnabled"},
    {"richText", attributeOf<BoolProperty>, "isRichText"},
    {"grammarChecking", attributeOf<BoolProperty>, "isGrammarCheckingEnabled"},
    {"spellingCorrection", attributeOf<BoolProperty>, "isAutomaticSpellingCorrectionEnabled"},
    {"allowsNonContiguousLayout", attributeOf<TextView::AllowsNonContiguousLayoutProperty>},
    {"selectable", attributeOf<BoolProperty>, "isSelectable"},
    {"editable", attributeOf<BoolProperty>, "isEditable"},
};

// Tag and key together select a row, since "color" and "size" each appear twice.
constexpr KeyedRow textViewKeyedRows[] = {
    {"color", "textColor", keyedOf<ColorProperty>},
    {"color", "insertionPointColor", keyedOf<ColorProperty>},
    {"size", "minSize", keyedOf<SizeProperty>},
    {"size", "maxSize", keyedOf<SizeProperty>},
};

}  // namespace

std::shared_ptr<Property> TextElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(textRows, *this, attribute, value))
        return property;
    return AKViewElement::propertyForAttribute(attribute, value);
}

namespace AK {

TextViewElement::SelectionGranularityProperty::SelectionGranularityProperty(const Element& element, std::string value,
                                                                            const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({selectionGranularities, textViewFile, __LINE__});
}

TextViewElement::TextLayoutOrientation::TextLayoutOrientation(const Element& element, std::string value,
                                                              const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({layoutOrientations, textViewFile, __LINE__});
    // Replaces the property expression with a method, so that the mapped orientation becomes the
    // argument of setLayoutOrientation instead of being assigned.
    setExpression(Expression::method("setLayoutOrientation"));
}

namespace {

// The match is exact, case included: "panel" gives usesFindPanel, "bar" gives usesFindBar, and
// other text gives no member.
std::optional<std::string> findStyleMember(std::string_view value)
{
    if (value == "panel")
        return "usesFindPanel";
    if (value == "bar")
        return "usesFindBar";
    return std::nullopt;
}

}  // namespace

// The value is copied to the base, not moved, because findStyleMember reads it in the same
// argument list. Arguments have no fixed order of evaluation, so a move could leave the lookup
// with an emptied string.
TextViewElement::FindStyleProperty::FindStyleProperty(const Element& element, std::string value,
                                                      const AttributeType& attribute)
    : AttributeProperty(element, value, attribute, findStyleMember(value))
{
    // Inside the constructor the bare name "value" means the parameter, so this-> is needed to
    // reach the stored text.
    if (!findStyleMember(this->value()))
        addProcessingError(OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), this->value()},
                           std::string(textViewFile), __LINE__);
}

SourceCode TextViewElement::FindStyleProperty::value(const EncodingContext&)
{
    // The attribute's text has already chosen the member, so what is assigned is the constant
    // true: "bar" ends as usesFindBar = true.
    return SourceCode::booleanValue(true);
}

SourceCode TextViewElement::AllowsNonContiguousLayoutProperty::statement(const EncodingContext& context)
{
    // A true value gives layoutManager?.allowsNonContiguousLayout = true. The optional chaining
    // makes the generated line do nothing when the view has no layout manager.
    return SourceCode::expand("[*]?.[*] = [*]", {SourceCode::propertyName("layoutManager"),
                                                 SourceCode::propertyName(expression().name()), value(context)});
}

std::shared_ptr<PropertyEncoderType> TextViewElement::TextViewAttributedStringElement::makeEncoder(
    const EncodingContext& context)
{
    // The block supplies the closing statement, textStorage?.setAttributedString(name). It asks
    // the encoder it is handed for the name, so the statement refers to that encoder's own
    // variable.
    return std::make_shared<AttributedStringEncoder>(
        context, std::static_pointer_cast<AttributedStringElement>(shared_from_this()), "mutableAttributedText",
        AttributedStringEncoder::Mode::block([](const AttributedStringEncoder& encoder) {
            return SourceCode::expand("[*]?.[*]([*])", {SourceCode::propertyName("textStorage"),
                                                        SourceCode::methodName("setAttributedString"),
                                                        SourceCode::variableName(encoder.variableName())});
        }));
}

std::vector<std::shared_ptr<ConstructorType>> TextViewElement::makeConstructors(const EncodingContext& context)
{
    return textViewConstructors(*this, context);
}

std::shared_ptr<Property> TextViewElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    // The view's own rows come first; a miss goes to TextElement, which tries its four rows before
    // the view hook.
    if (auto property = propertyFromTable(textViewRows, *this, attribute, value))
        return property;
    return TextElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> TextViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(textViewKeyedRows, *this, node, key))
        return property;
    // Calls the shared maker directly, so a keyed hook in a base class is not consulted.
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Property> TextViewElement::propertyForNode(const NodeRef& node)
{
    if (node->tag().name() == "allowedInputSourceLocales")
        return makeProperty<AllowedInputSourceLocalesProperty>(node, context());
    return TextElement::propertyForNode(node);
}

std::shared_ptr<Element> TextViewElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "attributedString") {
        // A string that is not the text of "textStorage" goes to leftOut, and attributedString_
        // stays as it was.
        if (!AttributedStringElement::isTextOf(node, "textStorage"))
            return AttributedStringElement::leftOut(*this, node);
        // The accessor and the caller share this one object. A second matching string would take
        // the place of the first in the field.
        attributedString_ = makeElement<TextViewAttributedStringElement>(node, context());
        return attributedString_;
    }
    return TextElement::elementForNode(node);
}

}  // namespace AK

}  // namespace ondrix
