/*
 * Turns the attributes of a tag into a structure expression, driven by a layout table instead of
 * code for each structure. The constructor sizes the text list from the layout, validation fills
 * it from the node, and encoding turns the texts into labelled arguments. Position links the
 * steps: text i, field i and number i belong together throughout. The size and inset kinds here
 * supply only a layout, plus one extra attribute that the value form tolerates.
 */
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/StructureValue.h"

#include <algorithm>

namespace ondrix {

namespace {

const NumberStructureProperty::Layout sizeLayout{
    "CGSize", {{"width", "width"}, {"height", "height"}}, "OndrixKit/Parsing/Properties/Complex/SizeProperty", 33, true};
const NumberStructureProperty::Layout insetLayout{"UIEdgeInsets",
                                                  {{"minY", "top"}, {"minX", "left"}, {"maxY", "bottom"}, {"maxX", "right"}},
                                                  "OndrixKit/Parsing/Properties/Complex/InsetProperty",
                                                  33,
                                                  false};

}  // namespace

// The layout is kept by reference, so it must outlive the property; the ones here are namespace
// constants. One empty text is made for each field, which lets later loops index both lists by the
// same i.
NumberStructureProperty::NumberStructureProperty(const Element& element, NodeRef node, const std::string& key,
                                                 std::optional<std::string> name, const Layout& layout)
    : KeyedElementProperty(element, std::move(node), key, std::move(name)),
      layout_(layout),
      texts_(layout.fields.size())
{
}

const std::string& NumberStructureProperty::field(std::string_view attribute) const
{
    // An unknown attribute name needs something that outlives the call, because the result is a
    // reference.
    static const std::string none;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (layout_.fields[i].attribute == attribute)
            return texts_[i];
    }
    return none;
}

void NumberStructureProperty::setField(std::string_view attribute, std::string text)
{
    // A name outside the layout changes nothing. Attribute names must be unique within a layout,
    // since the text is moved into the matching slot.
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (layout_.fields[i].attribute == attribute)
            texts_[i] = std::move(text);
    }
}

std::vector<AttributeType> NumberStructureProperty::acceptedKeys() const
{
    std::vector<AttributeType> keys;
    for (const auto& field : layout_.fields)
        keys.emplace_back(field.attribute);
    return keys;
}

void NumberStructureProperty::didValidate()
{
    KeyedElementProperty::didValidate();
    const auto& attributes = node()->attributes();
    // Presence of the whole set is checked before anything is stored. An inset with minY, minX and
    // maxY but no maxX therefore keeps four empty texts, not three filled ones.
    const bool complete = std::ranges::all_of(
        layout_.fields, [&attributes](const Field& field) { return attributes.find(field.attribute) != nullptr; });
    if (complete) {
        for (std::size_t i = 0; i < texts_.size(); ++i)
            texts_[i] = *attributes.find(layout_.fields[i].attribute);
        return;
    }
    if (!layout_.reportsMissing)
        return;
    addProcessingError(OndrixError::Kind::UnableToInitializeElement{simpleTypeNameOf(*this), attributeList()},
                       std::string(layout_.errorFile), layout_.errorLine);
}

std::string NumberStructureProperty::structureName() const
{
    return std::string(layout_.structureName);
}

SourceCode NumberStructureProperty::value(const EncodingContext&)
{
    // Empty fields stand for missing attributes; a kind that reports them already did so when the tag was read.
    if (hasErrors() && std::ranges::all_of(texts_, &std::string::empty))
        return SourceCode::empty();
    // These views point into texts_, which must stay unchanged until the numbers are written.
    const std::vector<std::string_view> texts(texts_.begin(), texts_.end());
    const auto numbers = writtenNumbers(*this, texts, std::string(layout_.errorFile), layout_.errorLine);
    if (!numbers)
        return SourceCode::empty();
    std::vector<std::pair<std::string, std::string>> labelled;
    // Labels come from the layout, not the attribute names: minY "4" in an inset becomes the
    // argument "top" with 4.
    for (std::size_t i = 0; i < numbers->size(); ++i)
        labelled.emplace_back(layout_.fields[i].label, (*numbers)[i]);
    return structureValue(structureName(), zeroNormalizedArguments(labelled));
}

SizeProperty::SizeProperty(const Element& element, NodeRef node, const std::string& key, std::optional<std::string> name)
    : NumberStructureProperty(element, std::move(node), key, std::move(name), sizeLayout)
{
}

bool ValueSizeProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    // "type" is accepted without being stored; the test comes first, so the base class never sees
    // it.
    return attribute.attributeName() == "type" || SizeProperty::processAttribute(attribute, value);
}

InsetProperty::InsetProperty(const Element& element, NodeRef node, const std::string& key,
                             std::optional<std::string> name)
    : NumberStructureProperty(element, std::move(node), key, std::move(name), insetLayout)
{
}

}  // namespace ondrix
