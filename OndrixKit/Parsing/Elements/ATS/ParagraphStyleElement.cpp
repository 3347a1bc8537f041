/*
 * Maps the attributes of a paragraph style to typed properties, and its child tag to an element,
 * by looking them up in two tables. AttributedStringEncoder later collects the encodable
 * properties and sorts their code, so the order of the rows is not meant as the order of the
 * output.
 */
#include "OndrixKit/Parsing/Elements/ATS/ParagraphStyleElement.h"

#include "OndrixKit/Parsing/Elements/ATS/Properties/TextEnumerationProperties.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"

namespace ondrix {

namespace {

// Any runtime other than macOS counts as not AppKit. The string parameter is unused and is there
// to fit the signature that the trait expects.
bool isNotAppKit(const Element& element, const std::string&)
{
    return element.context()->runtime() != TargetRuntime::macOS;
}

// The rows with this trait are still read on other platforms but make no code there, because
// UIKit's paragraph style lacks these members and the generated line would not compile. A
// headerLevel of 2 is written for macOS only.
constexpr TraitEdits appKitOnly{.clearsEncodableWhen = isNotAppKit};

// The type in a row decides how the text is parsed and written, so it has to suit the Swift member
// of that name. "key" has a row so that it is recognised, with a type that gives no code.
constexpr AttributeRow paragraphStyleRows[] = {
    {"alignment", attributeOf<TextAlignmentProperty>},
    {"lineBreakMode", attributeOf<LineBreakModeProperty>},
    {"baseWritingDirection", attributeOf<BaseWritingDirectionProperty>},
    {"allowsDefaultTighteningForTruncation", attributeOf<BoolProperty>},
    {"headerLevel", attributeOf<IntProperty>, {}, appKitOnly},
    {"tighteningFactorForTruncation", attributeOf<FloatProperty>, {}, appKitOnly},
    {"hyphenationFactor", attributeOf<FloatProperty>},
    {"minimumLineHeight", attributeOf<FloatProperty>},
    {"maximumLineHeight", attributeOf<FloatProperty>},
    {"lineSpacing", attributeOf<FloatProperty>},
    {"paragraphSpacing", attributeOf<FloatProperty>},
    {"paragraphSpacingBefore", attributeOf<FloatProperty>},
    {"lineHeightMultiple", attributeOf<FloatProperty>},
    {"headIndent", attributeOf<FloatProperty>},
    {"tailIndent", attributeOf<FloatProperty>},
    {"firstLineHeadIndent", attributeOf<FloatProperty>},
    {"defaultTabInterval", attributeOf<FloatProperty>},
    {"key", attributeOf<NonEncodableAttributeProperty>},
};

constexpr ChildRow paragraphStyleChildren[] = {
    {"tabStops", makeElementOf<TabStopsElement>},
};

}  // namespace

std::shared_ptr<Property> ParagraphStyleElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    // The element itself is passed along because a row's condition, such as isNotAppKit, looks up
    // the runtime through its context.
    return propertyFromTable(paragraphStyleRows, *this, attribute, value);
}

std::shared_ptr<Element> ParagraphStyleElement::elementForNode(const NodeRef& node)
{
    return elementFromTable(paragraphStyleChildren, node, context());
}

}  // namespace ondrix
