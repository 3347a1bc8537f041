/*
 * Turns a user-defined runtime attribute into a setValue(_, forKeyPath:) call. The attribute hooks
 * store type, key path, value and the localized flag, and the child hooks keep typed children such
 * as colours, points and rects. statementCode checks type and key path, then valueCode uses the
 * type to decide whether the value comes from the "value" attribute or from a child. Failures are
 * recorded as encoding errors while the code is being written, not while the node is read.
 */
#include "OndrixKit/Parsing/Elements/View/RuntimeAttributes/UserDefinedRuntimeAttributeElement.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/View/PointPropertyHook.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectPropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberValueProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/PointProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/RangeProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageEncoder.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

#include <initializer_list>

namespace ondrix {

namespace {

constexpr std::string_view checkFile = "OndrixKit/Parsing/Elements/View/RuntimeAttributes/UserDefinedRuntimeAttributeElement";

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
    if (name == "localized") {
        // Held as a BoolProperty, unlike the three text attributes, because valueCode asks for its
        // truth value.
        localized_ = std::make_shared<BoolProperty>(*this, value, attribute);
        return localized_;
    }
    // Picks the member to fill by attribute name, so one assignment serves all three. A name
    // outside these gives null and is not passed to a base class.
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
    // A rect is built as an element rather than a property, which is why valueCode finds it with
    // elementFor and the other children with propertyFor.
    if (node->tag().name() != "rect")
        return nullptr;
    return makeElement<RectElement>(key, node, context());
}

SourceCode UserDefinedRuntimeAttributeElement::statementCode(const EncodingContext& context)
{
    std::optional<SourceCode> value;
    // The type is checked first, so when both attributes are missing only the missing type is
    // reported.
    if (!type_)
        addEncodingError(OndrixError::Kind::MissedAttribute{"type", node()}, std::string(checkFile), 72);
    else if (!keyPath_)
        addEncodingError(OndrixError::Kind::MissedAttribute{"keyPath", node()}, std::string(checkFile), 76);
    else
        value = valueCode(type_->value(), context);
    // The call is built even when no value was found; empty code then takes the place of the first
    // argument, and a missing key path becomes an empty string.
    return SourceCode::expand("[*]([*], [*]: [*])",
                              {SourceCode::methodName("setValue"), value.value_or(SourceCode::empty()),
                               SourceCode::argumentLabel("forKeyPath"),
                               SourceCode::stringValue(keyPath_ ? keyPath_->value() : std::string())});
}

// Returns the expression for one type, or nothing once a needed attribute or child is missing.
// Type names are compared exactly, including case, and children of a different type are ignored:
// with type "size" a "point" child has no effect.
std::optional<SourceCode> UserDefinedRuntimeAttributeElement::valueCode(const std::string& type,
                                                                        const EncodingContext& context)
{
    const std::string file(checkFile);
    // Both helpers record the error and return an empty result, so a branch can report and leave
    // in one statement.
    const auto missedValue = [&](int line) -> std::optional<SourceCode> {
        addEncodingError(OndrixError::Kind::MissedAttribute{"value", node()}, file, line);
        return std::nullopt;
    };
    const auto missedChild = [&](const char* tag, int line) -> std::optional<SourceCode> {
        addEncodingError(OndrixError::Kind::MissedSubelement{node(), qo::TagType(tag)}, file, line);
        return std::nullopt;
    };
    // Binds the element, file and type, leaving each branch to give its texts and position. A
    // result that tests false means the texts cannot be used as numbers.
    const auto numbers = [&](std::vector<std::string_view> texts, int line) {
        return writtenNumbers(*this, texts, file, line, type);
    };

    if (type == "boolean") {
        if (!value_)
            return missedValue(82);
        // Case does not matter, but only "yes" counts as true: "YES" gives true, while "1" and
        // "true" give false.
        return SourceCode::keyword(lowercasedText(value_->value()) == "yes" ? "true" : "false");
    }
    if (type == "image") {
        if (!value_)
            return missedValue(89);
        // this-> is needed because the parameter named context hides the member function. The
        // runtime affects how the image is written, and only the expression part of the result is
        // used.
        return ImageEncoder(value_->value(), this->context()->runtime()).imageCode().expression;
    }
    if (type == "number") {
        // An integer child wins over a real one when both are present.
        if (const auto integer = propertyFor<KeyedIntegerProperty>()) {
            // The check only decides whether to go on; the written code comes from the property
            // itself. An empty text skips the check and is left to the property.
            if (!integer->value().empty() && !numbers({integer->value()}, 102))
                return std::nullopt;
            return integer->value(context);
        }
        if (const auto real = propertyFor<KeyedRealProperty>()) {
            const auto number = numbers({real->value()}, 102);
            if (!number)
                return std::nullopt;
            // Here the checked number itself is written, not the property's own code.
            return SourceCode::numericValue(number->front());
        }
        return missedChild("real", 102);
    }
    if (type == "string") {
        if (!value_)
            return missedValue(106);
        auto literal = SourceCode::stringValue(value_->value());
        // A missing flag counts as false. With the value "Hello", a true flag gives
        // String.localizedStringWithFormat("Hello") and otherwise the plain literal "Hello" is
        // written.
        if (!localized_ || !localized_->boolValue())
            return literal;
        return SourceCode::expand("[*].[*]([*])", {SourceCode::className("String"),
                                                   SourceCode::methodName("localizedStringWithFormat"), literal});
    }
    if (type == "point") {
        const auto point = propertyFor<PointProperty>();
        if (!point)
            return missedChild("point", 121);
        // Both coordinates are checked in one call and keep their order, so index 0 is x and index
        // 1 is y.
        const auto xy = numbers({point->x(), point->y()}, 121);
        if (!xy)
            return std::nullopt;
        return SourceCode::CGPoint((*xy)[0], (*xy)[1]);
    }
    if (type == "size") {
        const auto size = propertyFor<SizeProperty>();
        if (!size)
            return missedChild("size", 127);
        const auto sides = numbers({size->width(), size->height()}, 127);
        if (!sides)
            return std::nullopt;
        return SourceCode::CGSize((*sides)[0], (*sides)[1]);
    }
    if (type == "rect") {
        const auto rect = elementFor<RectElement>();
        if (!rect)
            return missedChild("rect", 133);
        std::vector<std::string_view> coordinates;
        // Each field may be null, and only those present are checked: a rect with just x and y
        // passes two texts.
        for (const auto* field : {&rect->x(), &rect->y(), &rect->width(), &rect->height()}) {
            if (*field)
                coordinates.push_back((*field)->value());
        }
        if (!numbers(coordinates, 133))
            return std::nullopt;
        // The encoder works from the rect element, so the numbers checked above serve only as a
        // gate.
        return RectPropertyEncoder(context, rect, rect->propertyName()).encodeValue();
    }
    if (type == "range") {
        const auto range = propertyFor<RangeProperty>();
        if (!range)
            return missedChild("range", 139);
        // Location comes before length, the order in which NSRange takes them.
        const auto bounds = numbers({range->location(), range->length()}, 139);
        if (!bounds)
            return std::nullopt;
        return SourceCode::NSRange((*bounds)[0], (*bounds)[1]);
    }
    if (type == "color") {
        const auto color = propertyFor<ColorProperty>();
        if (!color)
            return missedChild("color", 145);
        // No number check is made here; the colour property writes its own expression.
        return color->value(context);
    }
    // Needs neither a "value" attribute nor a child.
    if (type == "nil")
        return SourceCode::keyword("nil");
    // Reached for a type that matches no branch, including an empty one or one spelled "Boolean".
    addEncodingError(OndrixError::Kind::UnexpectedValue{"type", type}, file, 150);
    return std::nullopt;
}

}  // namespace ondrix
