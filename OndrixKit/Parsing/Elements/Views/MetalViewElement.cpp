/*
 * Supplies the Metal view's rows, its two special properties and its construction code on top of
 * the shared kit view element. Pixel formats and the clear colour are resolved during encoding,
 * when the context and an error report are at hand, and not while the document is parsed. Values
 * that cannot be expressed add an encoding error and leave a gap in the line. Processing also
 * drops the failable coding initializer trait, which has to precede the making of constructors.
 */
#include "OndrixKit/Parsing/Elements/Views/MetalViewElement.h"

#include "OndrixKit/Parsing/Elements/Views/MetalViewConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"

#include <array>

namespace ondrix {

namespace {

constexpr std::string_view metalFile = "OndrixKit/Parsing/Elements/Views/MetalViewElement";

struct PixelFormat {
    std::string_view word;
    std::string_view caseName;
    // The Swift 4.0 name where it differs.
    std::string_view swift4CaseName = {};
};

// The words are compared exactly, upper and lower case included. A third column is needed only
// where the names differ: "BGRA10_XR" becomes "BGRA10_XR" under Swift 4.0 and "bgra10_xr"
// otherwise, while "Stencil8" gives "stencil8" under both.
constexpr PixelFormat pixelFormats[] = {
    {"BGRA8Unorm", "bgra8Unorm"},
    {"BGRA8Unorm_sRGB", "bgra8Unorm_srgb"},
    {"BGR10_XR", "bgr10_xr"},
    {"BGR10_XR_sRGB", "bgr10_xr_srgb"},
    {"BGRA10_XR", "bgra10_xr", "BGRA10_XR"},
    {"BGRA10_XR_sRGB", "bgra10_xr_srgb", "bgra10_XR_sRGB"},
    {"Depth32Float", "depth32Float"},
    {"Stencil8", "stencil8"},
    {"Depth32Float_Stencil8", "depth32Float_stencil8"},
};

// Indexed by the numeric value of the colour's kind, so the order must follow that enumeration; a
// kind beyond the twelfth makes at() throw.
constexpr std::array<std::string_view, 12> colorKindNames = {
    "genericGamma22Gray", "calibratedWhite", "calibratedRGB", "displayP3",   "customsRGB", "adobeRGB1998",
    "customWhite",        "systemColor",     "deviceRGB",     "catalogColor", "userColor", "systemWithCompatibilityColor",
};

// "customsRGB(1, 0, 0, 1)", "systemColor(labelColor)": the colour as the error report names it.
std::string colorDescription(const ColorProperty::Color& color)
{
    std::string text(colorKindNames.at(static_cast<std::size_t>(color.kind())));
    text += "(";
    // A colour without components is described by its name, followed by its compatibility text if
    // there is one.
    if (color.components().empty()) {
        text += color.name();
        if (!color.compatibility().empty())
            text += ", " + color.compatibility();
    }
    for (std::size_t i = 0; i < color.components().size(); ++i)
        text += (i > 0 ? ", " : "") + color.components()[i];
    return text + ")";
}

}  // namespace

// "colorPixelFormat" and "depthStencilPixelFormat": the case is chosen each time the property is
// encoded, since two names depend on the Swift version; a word outside the table is an encoding error
// and leaves a bare "." (the line is marked).
class PixelFormatProperty : public EnumerationProperty {
public:
    PixelFormatProperty(const Element& element, std::string value, const AttributeType& attribute)
        : EnumerationProperty(element, std::move(value), attribute)
    {
    }

    std::vector<CodeUnitPtr> codeUnits(const EncodingContext& context) override
    {
        // Clears the case left by an earlier encoding, so that a failed lookup cannot repeat an
        // old name.
        setEnumerationValue("");
        const PixelFormat* found = nullptr;
        for (const auto& format : pixelFormats) {
            if (format.word == value()) {
                found = &format;
                break;
            }
        }
        if (!found) {
            addEncodingError(OndrixError::Kind::UnableToInitialize{"PixelFormatProperty", value()},
                             std::string(metalFile), 149);
        } else {
            // Only exactly 4.0.0 selects the older spelling; every other version takes the regular
            // case name, as do formats whose older spelling is empty.
            const bool isSwift4 = context.swiftVersion() == SwiftVersion::v4_0_0;
            setEnumerationValue(std::string(isSwift4 && !found->swift4CaseName.empty() ? found->swift4CaseName
                                                                                       : found->caseName));
        }
        return codeUnitsFor({statement(context)});
    }
};

// The "clearColor" child: "MTLClearColor(red: …, green: …, blue: …, alpha: …)" from calibrated RGB
// components; any other colour is an encoding error with an empty value.
class ClearColorProperty : public ColorProperty {
public:
    using ColorProperty::ColorProperty;

    SourceCode value(const EncodingContext&) override
    {
        const auto& clear = color();
        // The kind is tested before the components are read, because red, green, blue and alpha
        // are taken by position and numbers of another colour space would be misread.
        if (clear.kind() != Color::Kind::calibratedRGB) {
            addEncodingError(OndrixError::Kind::UnableToEncode{"ClearColorProperty", colorDescription(clear)},
                             std::string(metalFile), 168);
            return SourceCode::empty();
        }
        const auto& components = clear.components();
        // These views point into the colour's own strings, so they are valid only as long as the
        // colour is left unchanged.
        const std::vector<std::string_view> texts(components.begin(), components.end());
        const auto numbers = writtenNumbers(*this, texts, std::string(metalFile), 168);
        constexpr std::array<const char*, 4> labels = {"red", "green", "blue", "alpha"};
        // Exactly four numbers are required, which also keeps at() below in range. Components "1",
        // "0", "0", "1" pair up as red 1, green 0, blue 0, alpha 1; three components give an empty
        // value.
        if (!numbers || numbers->size() != labels.size())
            return SourceCode::empty();
        std::vector<SuperArgument> arguments;
        for (std::size_t i = 0; i < labels.size(); ++i)
            arguments.push_back({labels[i], SourceCode::numericValue(numbers->at(i))});
        return SourceCode::systemClassName("MTLClearColor") + SourceCode::leftParenthesis() +
               superArgumentList(arguments) + SourceCode::rightParenthesis();
    }
};

namespace {

constexpr AttributeMaker flag = attributeOf<BoolProperty>;
constexpr AttributeMaker whole = attributeOf<IntProperty>;

// The framework's defaults are not written; the pixel formats always are.
constexpr AttributeRow metalRows[] = {
    {"preferredFramesPerSecond", whole, {}, {}, nullptr, 60},
    {"sampleCount", whole, {}, {}, nullptr, 1},
    {"clearStencil", whole, {}, {}, nullptr, 0},
    {"enableSetNeedsDisplay", flag, {}, {}, nullptr, 0},
    {"autoResizeDrawable", flag, {}, {}, nullptr, 1},
    {"paused", flag, "isPaused", {}, nullptr, 0},
    {"clearDepth", attributeOf<FloatProperty>, {}, {}, nullptr, 1.0},
    {"colorPixelFormat", attributeOf<PixelFormatProperty>},
    {"depthStencilPixelFormat", attributeOf<PixelFormatProperty>},
};

// The colour gets its own property type here, since the general one would not produce an
// MTLClearColor; other keyed children pass on to the view base.
constexpr KeyedRow metalKeyedRows[] = {
    {"color", "clearColor", keyedOf<ClearColorProperty>},
};

const KitView metalView{"MTKView", "MetalView", "MetalKit", metalRows, metalKeyedRows};

}  // namespace

template <class Base>
MetalViewElementType<Base>::MetalViewElementType(Element::NodeRef node, Element::ContextRef context)
    : KitViewElement<Base>(std::move(node), std::move(context), metalView)
{
}

template <class Base>
std::vector<std::shared_ptr<ConstructorType>> MetalViewElementType<Base>::makeConstructors(
    const EncodingContext& context)
{
    // The fixed-argument initializer is handed over first and the coding one is added to it, based
    // on this element and the same context.
    return withCodingConstructor(std::make_shared<MetalViewConstructor>(context), *this, context);
}

template <class Base>
void MetalViewElementType<Base>::didProcess()
{
    KitViewElement<Base>::didProcess();
    // This is a copy of the traits, so the removal takes effect only once setTraits stores it
    // back. The kit's processing runs first, which adds the module and keeps it from restoring the
    // trait afterwards.
    auto traits = this->traits();
    traits.remove(ElementTraits::hasFailableCodingInitializer);
    this->setTraits(traits);
}

// Both toolkits are instantiated here because the template's members are defined in this source
// file alone.
template class MetalViewElementType<AKViewElement>;
template class MetalViewElementType<UKViewElement>;

}  // namespace ondrix
