/*
 * Describes both OpenGL views with one shared attribute table and two KitView rows that differ in
 * framework class and module. The drawable formats are property classes that map their word while
 * being constructed, so a finished property has already been through its table.
 */
#include "OndrixKit/Parsing/Elements/Views/GLViewElement.h"

#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

namespace {

constexpr std::string_view glFile = "OndrixKit/Parsing/Elements/Views/GLViewElement";

using Row = EnumerationProperty::Row;
using Table = EnumerationProperty::Table;
using Miss = EnumerationProperty::Miss;

// The document's words start with a digit, which a Swift case name cannot do, so the table
// supplies a prefixed name: "4X" becomes "multisample4X" and "24" becomes "format24". A word
// without a row, such as "32" for the depth format, is a miss.
constexpr Row multisamples[] = {{"4X", "multisample4X"}};
constexpr Row stencilFormats[] = {{"8", "format8"}};
constexpr Row depthFormats[] = {{"16", "format16"}, {"24", "format24"}};
constexpr Row colorFormats[] = {{"RGB565", "RGB565"}, {"SRGBA8888", "SRGBA8888"}};

}  // namespace

// The drawable formats; each records its own class in the error of a word it lacks.
class DrawableMultisampleProperty : public EnumerationProperty {
public:
    DrawableMultisampleProperty(const Element& element, std::string value, const AttributeType& attribute)
        : EnumerationProperty(element, std::move(value), attribute)
    {
        // Each format class passes its own table and number, so a class copied from this one needs
        // both changed.
        mapValue({multisamples, glFile, 82, Miss::unableToInitialize});
    }
};

class DrawableStencilFormatProperty : public EnumerationProperty {
public:
    DrawableStencilFormatProperty(const Element& element, std::string value, const AttributeType& attribute)
        : EnumerationProperty(element, std::move(value), attribute)
    {
        mapValue({stencilFormats, glFile, 94, Miss::unableToInitialize});
    }
};

class DrawableDepthFormatProperty : public EnumerationProperty {
public:
    DrawableDepthFormatProperty(const Element& element, std::string value, const AttributeType& attribute)
        : EnumerationProperty(element, std::move(value), attribute)
    {
        mapValue({depthFormats, glFile, 108, Miss::unableToInitialize});
    }
};

class DrawableColorFormatProperty : public EnumerationProperty {
public:
    DrawableColorFormatProperty(const Element& element, std::string value, const AttributeType& attribute)
        : EnumerationProperty(element, std::move(value), attribute)
    {
        mapValue({colorFormats, glFile, 122, Miss::unableToInitialize});
    }
};

namespace {

constexpr AttributeMaker flag = attributeOf<BoolProperty>;
// Rows with this edit still produce a property, but one with its encodable trait cleared.
constexpr TraitEdits parsedOnly{.clearsEncodable = true};

// Both views use this array, so an added or removed row changes the AppKit and the UIKit view
// together.
constexpr AttributeRow glRows[] = {
    {"enableSetNeedsDisplay", flag},
    {"allowOffline", flag, {}, parsedOnly},
    {"useAuxiliaryDepthBufferStencil", flag, {}, parsedOnly},
    {"drawableMultisample", attributeOf<DrawableMultisampleProperty>},
    {"drawableStencilFormat", attributeOf<DrawableStencilFormatProperty>},
    {"drawableDepthFormat", attributeOf<DrawableDepthFormatProperty>},
    {"drawableColorFormat", attributeOf<DrawableColorFormatProperty>},
};

// The module is left empty because NSOpenGLView belongs to AppKit itself, whereas GLKView needs
// GLKit.
const KitView appKitGLView{"NSOpenGLView", "GLView", {}, glRows};
const KitView uiKitGLView{"GLKView", "GLView", "GLKit", glRows};

}  // namespace

AKGLViewElement::AKGLViewElement(NodeRef node, ContextRef context)
    : KitViewElement(std::move(node), std::move(context), appKitGLView)
{
}

UKGLViewElement::UKGLViewElement(NodeRef node, ContextRef context)
    : KitViewElement(std::move(node), std::move(context), uiKitGLView)
{
}

}  // namespace ondrix
