/*
 * Turns a progress view node into properties and child elements. Attributes try the image table,
 * then the two names handled by hand, then the UIKit view base; keyed children try the tint table,
 * then the maker that views share. The variation element is given the same two tables, so a row
 * added to either also reaches variations. A style that maps to no case is handled in two places:
 * the element records the error while parsing, and the property marks its line when code is
 * generated.
 */
#include "OndrixKit/Parsing/Elements/Views/ProcessViewElement.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Controls/RuntimeClassName.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

namespace ondrix {

namespace {

constexpr AttributeRow imageRows[] = {
    {"trackImage", attributeOf<ImageProperty>},
    {"progressImage", attributeOf<ImageProperty>},
};

constexpr KeyedRow tintColorRows[] = {
    {"color", "progressTintColor", keyedOf<ColorProperty>},
    {"color", "trackTintColor", keyedOf<ColorProperty>},
};

// A refused style keeps its line, marked, so it is never written as "progressViewStyle = .".
class ProgressViewStyleProperty : public EnumerationProperty {
public:
    ProgressViewStyleProperty(const Element& element, std::string value, const AttributeType& attribute)
        : EnumerationProperty(element, std::move(value), attribute)
    {
        // The parameter hides the member function and is already moved from, so the stored text is
        // read through this->value(). "bar" gives the case "default" on tvOS and "bar" on the
        // other runtimes; any other text sets no case here, and isRefused reads the empty case as
        // a refusal.
        if (this->value() == "bar")
            setEnumerationValue(element.context()->runtime() == TargetRuntime::tvOS ? "default" : "bar");
    }

    bool isRefused() const { return enumerationValue().empty(); }

    std::vector<CodeUnitPtr> codeUnits(const EncodingContext& context) override
    {
        auto units = EnumerationProperty::codeUnits(context);
        // The marks go on the identities the base call has just returned, so this has to follow
        // it.
        if (isRefused()) {
            for (const auto& unit : units)
                for (const auto& identity : unit->identities())
                    identity->setHasErrors(true);
        }
        return units;
    }
};

}  // namespace

std::string ProcessViewElement::systemClassName() const
{
    return classOnUIKitRuntimes(*this, "UIProgressView");
}

std::shared_ptr<Property> ProcessViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    if (auto image = propertyFromTable(imageRows, *this, attribute, value))
        return image;
    const std::string& name = attribute.attributeName();
    if (name == "progress")
        return std::make_shared<FloatProperty>(*this, value, attribute);
    if (name == "progressViewStyle") {
        auto style = std::make_shared<ProgressViewStyleProperty>(*this, value, attribute);
        // The constructor has already tried the mapping, so a refusal is known by now. The
        // property is returned even then, which keeps its line in the output.
        if (style->isRefused())
            addProcessingError(OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), value},
                               "OndrixKit/Parsing/Elements/Views/ProcessViewElement", __LINE__);
        return style;
    }
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> ProcessViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // Tag and key both have to match: a "color" keyed "trackTintColor" is taken here, while one
    // with a key outside the table goes on to makeKeyedProperty.
    if (auto color = propertyFromTable(tintColorRows, *this, node, key))
        return color;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> ProcessViewElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    // A plain reference assigns its image to the member its key names: "trackImage" or "progressImage".
    if (tag == "imageReference")
        return makeElement<ImageReferenceElement>(node, context());
    if (tag == "variation")
        return makeElement<ProcessViewVariationElement>(node, context());
    return ViewElement::elementForNode(node);
}

ProcessViewVariationElement::ProcessViewVariationElement(NodeRef node, ContextRef context)
    : UKCatalogVariationElement(std::move(node), std::move(context), tintColorRows, imageRows)
{
}

}  // namespace ondrix
