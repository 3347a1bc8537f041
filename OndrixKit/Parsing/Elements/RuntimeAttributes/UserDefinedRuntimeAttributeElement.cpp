/*
 * Turns one runtime attribute node into a "setValue(..., forKeyPath: ...)" statement. During
 * parsing the attributes used here are kept in fields, while typed children are stored as
 * properties or, for a rect, as an element. Later statementCode() checks type and keyPath and lets
 * valueCode() choose the encoding by the type text, which reads either the value attribute or the
 * matching child. Problems are recorded on the element as encoding errors, and a statement comes
 * back all the same.
 */
#include "OndrixKit/Parsing/Elements/RuntimeAttributes/UserDefinedRuntimeAttributeElement.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/View/PointPropertyHook.h"
#include "OndrixKit/Parsing/Properties/Color/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Geometry/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Geometry/PointProperty.h"
#include "OndrixKit/Parsing/Properties/Geometry/RangeProperty.h"
#include "OndrixKit/Parsing/Properties/Geometry/RectElement.h"
#include "OndrixKit/Parsing/Properties/Geometry/RectPropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Image/ImageEncoder.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/NumberValueProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"
#include "OndrixKit/Parsing/Properties/Tables/PropertyTables.h"

#include <initializer_list>

namespace ondrix {

namespace {

constexpr std::string_view checkFile = "OndrixKit/Parsing/Elements/View/RuntimeAttributes/UserDefinedRuntimeAttributeElement";

// Point and rect have no row here: a point is read by propertyForNode() and a rect by
// elementForKeyedNode().
constexpr KeyedRow keyedChildren[] = {
    {"color", "", keyedOf<ColorProperty>},   {"size", "", keyedOf<SizeProperty>},
    {"integer", "", keyedOf<KeyedIntegerProperty>}, {"range", "", keyedOf<RangeProperty>},
    {"real", "", keyedOf<KeyedRealProperty>},
};

}  // namespace

std::shared_ptr<Property> UserDefinedRuntimeAttributeElement::propertyForAttribute(const AttributeType& attribute,
                                                                                   const std::string& value)
{
    const std::string& name = attribute.attributeName();
    // Handled apart from the others because it is kept as a BoolProperty, so it does not fit the
    // pointer used below.
    if (name == "localized") {
        localized_ = std::make_shared<BoolProperty>(*this, value, attribute);
        return localized_;
    }
    // The field is set as well as returned, so that the encoding can tell a missing attribute from
    // an empty one. With value="" the field is non-null and a string encodes as an empty literal,
    // while without the attribute an error is recorded. A name that matches nothing leaves the
    // fields as they are.
    std::shared_ptr<NonEncodableAttributeProperty>* field = name == "type"      ? &type_
                                                            : name == "keyPath" ? &keyPath_
                                                            : name == "value"   ? &value_
                                                                                : nullptr;
    if (!field)
        return nullptr;
    *field = std::make_shared<NonEncodableAttributeProperty>(*this, value, attribute);
    return *field;
}

std::shared_ptr<Property> UserDefinedRuntimeAttributeElement::propertyForKeyedNode(const NodeRef& node,
                                                                                   const std::string& key)
{
    return propertyFromTable(keyedChildren, *this, node, key);
}

std::shared_ptr<Property> UserDefinedRuntimeAttributeElement::propertyForNode(const NodeRef& node)
{
    return pointProperty(node, *this);
}

std::shared_ptr<Element> UserDefinedRuntimeAttributeElement::elementForKeyedNode(const NodeRef& node,
                                                                                 const std::string& key)
{
    // A rect is built as a child element rather than a property, which is why valueCode() looks it
    // up with elementFor().
    if (node->tag().name() != "rect")
        return nullptr;
    return makeElement<RectElement>(key, node, context());
}

// For the type "boolean", the value "YES" and the key path "layer.masksToBounds" the result is
// setValue(true, forKeyPath: "layer.masksToBounds").
SourceCode UserDefinedRuntimeAttributeElement::statementCode(const EncodingContext& context)
{
    std::optional<SourceCode> value;
    // The checks form a chain, so one missing attribute is reported at a time: when both are
    // absent, the error names type.
    if (!type_)
        addEncodingError(OndrixError::Kind::MissedAttribute{"type", node()}, std::string(checkFile), 72);
    else if (!keyPath_)
        addEncodingError(OndrixError::Kind::MissedAttribute{"keyPath", node()}, std::string(checkFile), 76);
    else
        value = valueCode(type_->value(), context);
    // A failed value leaves an empty first argument and a missing key path an empty string. The
    // caller has to look at the recorded errors to know that the statement is incomplete.
    return SourceCode::expand("[*]([*], [*]: [*])",
                              {SourceCode::methodName("setValue"), value.value_or(SourceCode::empty()),
                               SourceCode::argumentLabel("forKeyPath"),
                               SourceCode::stringValue(keyPath_ ? keyPath_->value() : std::string())});
}

// The type text selects one branch, and a source that belongs to another type is ignored: a
// "boolean" with a color child still needs its value attribute. The helpers record an error before
// giving up, so the caller adds none for an empty result.
std::optional<SourceCode> UserDefinedRuntimeAttributeElement::valueCode(const std::string& type,
                                                                        const EncodingContext& context)
{
    const std::string file(checkFile);
    // This helper and the next return an empty optional after recording the error, which lets a
    // branch report and leave in a single return.
    const auto missedValue = [&](int line) -> std::optional<SourceCode> {
        addEncodingError(OndrixError::Kind::MissedAttribute{"value", node()}, file, line);
        return std::nullopt;
    };
    const auto missedChild = [&](const char* tag, int line) -> std::optional<SourceCode> {
        addEncodingError(OndrixError::Kind::MissedSubelement{node(), qo::TagType(tag)}, file, line);
        return std::nullopt;
    };
    // Numbers are copied as written, so a text that is no number must not reach the code.
    const auto numbers = [&](std::initializer_list<const std::string*> texts, int line) {
        // Stops at the first bad text, so a point whose x and y are both unreadable yields one
        // error, for x.
        for (const std::string* text : texts) {
            if (!isNumericText(*text)) {
                addEncodingError(OndrixError::Kind::UnableToEncode{type, *text}, file, line);
                return false;
            }
        }
        return true;
    };

    // "yes" in any letter case gives true, and other text gives false without an error.
    if (type == "boolean") {
        if (!value_)
            return missedValue(82);
        return SourceCode::keyword(lowercasedText(value_->value()) == "yes" ? "true" : "false");
    }
    if (type == "image") {
        if (!value_)
            return missedValue(89);
        // The parameter named context hides the element's own context(), so this-> is needed to
        // reach the runtime.
        return ImageEncoder(value_->value(), this->context()->runtime()).imageCode().expression;
    }
    if (type == "number") {
        // The integer child is tried first and wins when a real child is present too.
        if (const auto integer = propertyFor<KeyedIntegerProperty>()) {
            // An empty integer text skips the number check and is left for the property's own
            // value() to resolve.
            if (!integer->value().empty() && !numbers({&integer->value()}, 102))
                return std::nullopt;
            return integer->value(context);
        }
        if (const auto real = propertyFor<KeyedRealProperty>()) {
            if (!numbers({&real->value()}, 102))
                return std::nullopt;
            return SourceCode::numericValue(real->value());
        }
        // With neither child present, the error names "real".
        return missedChild("real", 102);
    }
    if (type == "string") {
        if (!value_)
            return missedValue(106);
        auto literal = SourceCode::stringValue(value_->value());
        // A missing localized attribute counts as false. When it is true, the text "Hi" becomes
        // String.localizedStringWithFormat("Hi").
        if (!localized_ || !localized_->boolValue())
            return literal;
        return SourceCode::expand("[*].[*]([*])", {SourceCode::className("String"),
                                                   SourceCode::methodName("localizedStringWithFormat"), literal});
    }
    if (type == "point") {
        const auto point = propertyFor<PointProperty>();
        if (!point)
            return missedChild("point", 121);
        if (!numbers({&point->x(), &point->y()}, 121))
            return std::nullopt;
        return SourceCode::CGPoint(point->x(), point->y());
    }
    if (type == "size") {
        const auto size = propertyFor<SizeProperty>();
        if (!size)
            return missedChild("size", 127);
        if (!numbers({&size->width(), &size->height()}, 127))
            return std::nullopt;
        return SourceCode::CGSize(size->width(), size->height());
    }
    if (type == "rect") {
        const auto rect = elementFor<RectElement>();
        if (!rect)
            return missedChild("rect", 133);
        // The rect's own encoder produces the value, using the property name the element was given
        // when it was parsed.
        return RectPropertyEncoder(context, rect, rect->propertyName()).encodeValue();
    }
    if (type == "range") {
        const auto range = propertyFor<RangeProperty>();
        if (!range)
            return missedChild("range", 139);
        if (!numbers({&range->location(), &range->length()}, 139))
            return std::nullopt;
        return SourceCode::NSRange(range->location(), range->length());
    }
    if (type == "color") {
        const auto color = propertyFor<ColorProperty>();
        if (!color)
            return missedChild("color", 145);
        return color->value(context);
    }
    // Needs neither a value attribute nor a child.
    if (type == "nil")
        return SourceCode::keyword("nil");
    // An unknown type ends here, and its statement is then written with an empty value.
    addEncodingError(OndrixError::Kind::UnexpectedValue{"type", type}, file, 150);
    return std::nullopt;
}

}  // namespace ondrix
