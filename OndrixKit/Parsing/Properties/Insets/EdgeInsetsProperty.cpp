/*
 * Reads four sides from a tag's attributes and writes them as one structure value. The shared base
 * class does the reading, checking and writing from a table of four names; the derived classes
 * supply the table, the error position and the structure name. didValidate fills the sides first,
 * and value later turns them into code. One index means the same side in the name table, in the
 * stored sides and in the derived accessors, so these orders must stay in step.
 */
#include "OndrixKit/Parsing/Properties/Insets/EdgeInsetsProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Properties/Keyed/DocumentText.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/StructureValue.h"

namespace ondrix {

namespace {

// The order here is also the argument order of the written structure, and top() to right() read
// indexes 0 to 3 by it.
constexpr FourSidedInsetsProperty::SideNames edgeNames{"top", "left", "bottom", "right"};
constexpr FourSidedInsetsProperty::SideNames directionalNames{"top", "leading", "bottom", "trailing"};

}  // namespace

// The error file is kept as a view, so callers must pass text that outlives the property, such as
// a literal. File and line label both the missing-side error and the non-numeric one.
FourSidedInsetsProperty::FourSidedInsetsProperty(const Element& element, NodeRef node, const std::string& key,
                                                 std::optional<std::string> name, SideNames names,
                                                 std::string_view errorFile, int errorLine)
    : KeyedElementProperty(element, std::move(node), key, std::move(name)),
      names_(names),
      errorFile_(errorFile),
      errorLine_(errorLine)
{
}

std::vector<AttributeType> FourSidedInsetsProperty::acceptedKeys() const
{
    return {names_.begin(), names_.end()};
}

void FourSidedInsetsProperty::didValidate()
{
    KeyedElementProperty::didValidate();
    const qo::NodeAttributes& attributes = node()->attributes();
    // Sides are collected in a local and moved over only when all four are there. With top and
    // left present but bottom missing, nothing is stored, and the loop stops at that first gap
    // with one error listing the attributes that were found.
    Sides read;
    for (std::size_t side = 0; side < names_.size(); ++side) {
        const auto text = attributes.value(names_[side]);
        if (!text) {
            addProcessingError(OndrixError::Kind::UnableToInitializeElement{simpleTypeNameOf(*this),
                                                                            {attributes.begin(), attributes.end()}},
                               std::string(errorFile_), errorLine_);
            return;
        }
        read[side] = *text;
    }
    sides_ = std::move(read);
}

SourceCode FourSidedInsetsProperty::value(const EncodingContext&)
{
    std::vector<std::pair<std::string, std::string>> arguments;
    for (std::size_t side = 0; side < names_.size(); ++side) {
        // One bad side drops the whole structure: with left "16pt" the result is empty code even
        // if the other three are numbers. The error is recorded once, however often the value is
        // asked for.
        const std::string& text = sides_[side];
        // An empty side stands for a missing attribute, already recorded when the tag was read.
        if (!text.empty() && !isNumericText(text)) {
            addEncodingErrorOnce(*this, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), text}, std::string(errorFile_),
                             errorLine_);
            return SourceCode::empty();
        }
        arguments.emplace_back(names_[side], text);
    }
    return structureValue(structureName(), zeroNormalizedArguments(arguments));
}

EdgeInsetsProperty::EdgeInsetsProperty(const Element& element, NodeRef node, const std::string& key,
                                       std::optional<std::string> name)
    : FourSidedInsetsProperty(element, std::move(node), key, std::move(name), edgeNames,
                              "OndrixKit/Parsing/Properties/Complex/EdgeInsetsProperty", 39)
{
}

std::string EdgeInsetsProperty::structureName() const
{
    return context()->runtime() == TargetRuntime::macOS ? "NSEdgeInsets" : "UIEdgeInsets";
}

DirectionalEdgeInsetsProperty::DirectionalEdgeInsetsProperty(const Element& element, NodeRef node,
                                                             const std::string& key, std::optional<std::string> name)
    : FourSidedInsetsProperty(element, std::move(node), key, std::move(name), directionalNames,
                              "OndrixKit/Parsing/Properties/Complex/DirectionalEdgeInsetsProperty", 35)
{
}

// The runtime is not consulted here, unlike in EdgeInsetsProperty: the name is the same for every
// target.
std::string DirectionalEdgeInsetsProperty::structureName() const
{
    return "NSDirectionalEdgeInsets";
}

}  // namespace ondrix
