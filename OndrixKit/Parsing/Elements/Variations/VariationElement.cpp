/*
 * Turns a variation's key into trait conditions and hands the element's statements to the
 * generator under them. The "key" attribute must have been read before didProcess parses it into
 * variations_; encodeFor then takes over the view's variable and asks a new encoder for the groups
 * under those conditions. A missing or "default" key adds no conditions, and without conditions no
 * group is written. Constraint references left out by masks are collected separately.
 */
#include "OndrixKit/Parsing/Elements/Variations/VariationElement.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Variations/VariationElementEncoder.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Encoding/Context/StatementsGroup.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"
#include "OndrixKit/Parsing/Properties/Base/NilElement.h"
#include "OndrixKit/Parsing/Properties/Complex/MaskElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

namespace {

constexpr const char* variationFile = "OndrixKit/Parsing/Elements/Variations/VariationElement";

}  // namespace

std::shared_ptr<Property> VariationElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    if (attribute.attributeName() != "key")
        return NonEncodableElement::propertyForAttribute(attribute, value);
    // Kept in the field as well as returned, because didProcess reads the key from it. With the
    // encodable trait cleared, the key only selects conditions and is not written as a value.
    keyProperty_ = std::make_shared<StringProperty>(*this, value, attribute);
    clearTrait(*keyProperty_, PropertyTraits::isEncodableProperty);
    return keyProperty_;
}

std::shared_ptr<Element> VariationElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "nil")
        return makeElement<NilElement>(node, context());
    return NonEncodableElement::elementForNode(node);
}

std::shared_ptr<ElementEncoderType> VariationElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<VariationElementEncoder>(std::static_pointer_cast<VariationElement>(shared_from_this()),
                                                     context);
}

std::vector<std::string> VariationElement::excludedConstraints() const
{
    std::vector<std::string> references;
    for (const auto& mask : elementsFor<MaskElement>()) {
        // A mask with no key or with another key is skipped. References are not deduplicated, so
        // one excluded by two masks is returned twice.
        if (!mask->key() || mask->key()->value() != "constraints")
            continue;
        for (const auto& exclude : mask->propertiesFor<MaskElement::ExcludeProperty>())
            references.push_back(exclude->reference());
    }
    return references;
}

void VariationElement::didProcess()
{
    NonEncodableElement::didProcess();
    if (!keyProperty_) {
        addProcessingError(OndrixError::Kind::MissedKey{simpleTypeNameOf(*this), "key"}, variationFile, 38);
        return;
    }
    // key_ already starts as "default", so there is nothing to store or parse.
    if (keyProperty_->value() == "default")
        return;
    key_ = keyProperty_->value();
    auto parsed = Variation::variations(key_);
    // Conditions that were parsed are kept even if the same key also gave errors.
    variations_ = std::move(parsed.variations);
    for (const auto& error : parsed.errors)
        addProcessingError(OndrixError::Kind::UnableToInitializeDueError{simpleTypeNameOf(*this), error.description()},
                           variationFile, 34);
}

void VariationElement::encodeFor(const ViewElement& view, GeneratorContext& context)
{
    if (elementFor<MaskElement>())
        return;
    // Variable and root trait must be set before the encoder is asked for groups, since the
    // statements are written against them.
    setVariable(view.variable());
    if (view.traits().contains(ElementTraits::isRoot))
        setTraits(traits() | ElementTraits::isRoot);
    context.addVariationGroups(makeElementEncoder(context)->statementGroups());
}

}  // namespace ondrix
