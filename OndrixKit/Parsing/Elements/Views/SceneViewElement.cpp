/*
 * Describes the SceneKit view through one attribute table and adds the one setting that is not a
 * statement, the preferred rendering API. That property is parsed like the others but loses its
 * encodable trait; makeInitializer and makeConstructors lead to the code that reads it back. Both
 * routes build their dictionary with renderingOptions, so the creation expression and the
 * generated "init()" agree.
 */
#include "OndrixKit/Parsing/Elements/Views/SceneViewElement.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Views/SCNViewInitializer.h"
#include "OndrixKit/Parsing/Elements/Views/SceneViewConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

namespace {

constexpr std::string_view sceneFile = "OndrixKit/Parsing/Elements/Views/SceneViewElement";

using Row = EnumerationProperty::Row;

constexpr Row appKitRenderingAPIs[] = {{"1", "metal"}, {"2", "openGLLegacy"}};
constexpr Row uiKitRenderingAPIs[] = {{"1", "metal"}, {"2", "openGLES2"}};

}  // namespace

// "sceneName": "SCNScene(named: "…")".
class SceneNameProperty : public AttributeProperty {
public:
    using AttributeProperty::AttributeProperty;

    SourceCode value(const EncodingContext&) override
    {
        // The call without arguments is the raw attribute text, kept visible by the using
        // declaration below, since this override would otherwise hide it. "ship.scn" becomes
        // SCNScene(named: "ship.scn").
        return SourceCode::expand("[*]([*]: [*])", {SourceCode::systemClassName("SCNScene"),
                                                    SourceCode::argumentLabel("named"), SourceCode::stringValue(value())});
    }
    using AttributeProperty::value;
};

// "wantsMultisampling": ".multisampling4X" for YES; NO is the framework's default and writes nothing.
class WantsMultisamplingProperty : public BoolProperty {
public:
    using BoolProperty::BoolProperty;

    // The parsed flag is not consulted here. The default 0 in the table row is what holds back NO;
    // without it, NO would be written as multisampling too.
    SourceCode value(const EncodingContext&) override { return SourceCode::enumerationValue("multisampling4X"); }
    using BoolProperty::value;
};

RenderingAPIProperty::RenderingAPIProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    clearTrait(*this, PropertyTraits::isEncodableProperty);
    const bool isAppKit = element.context()->runtime() == TargetRuntime::macOS;
    mapValue({isAppKit ? std::span<const Row>(appKitRenderingAPIs) : std::span<const Row>(uiKitRenderingAPIs),
              sceneFile, 159, Miss::unableToInitialize});
}

namespace {

// Maker for the plain switches. The number ending a row is the default that is left out: "loops"
// has 1, so only NO is written, while "allowsCameraControl" has 0, so only YES is.
constexpr AttributeMaker flag = attributeOf<BoolProperty>;

// The framework's defaults are not written.
constexpr AttributeRow sceneRows[] = {
    {"sceneName", attributeOf<SceneNameProperty>, "scene"},
    {"allowsCameraControl", flag, {}, {}, nullptr, 0},
    {"jitteringEnabled", flag, "isJitteringEnabled", {}, nullptr, 0},
    {"autoenablesDefaultLighting", flag, {}, {}, nullptr, 0},
    {"loops", flag, {}, {}, nullptr, 1},
    {"playing", flag, "isPlaying", {}, nullptr, 1},
    {"wantsMultisampling", attributeOf<WantsMultisamplingProperty>, "antialiasingMode", {}, nullptr, 0},
    {"preferredRenderingAPI", attributeOf<RenderingAPIProperty>},
};

const KitView sceneView{"SCNView", "SceneView", "SceneKit", sceneRows};

}  // namespace

template <class Base>
SceneViewElementType<Base>::SceneViewElementType(Element::NodeRef node, Element::ContextRef context)
    : KitViewElement<Base>(std::move(node), std::move(context), sceneView)
{
}

template <class Base>
std::shared_ptr<InitializerType> SceneViewElementType<Base>::makeInitializer(const EncodingContext& context)
{
    // shared_from_this needs an element already owned by a shared_ptr, so this cannot be called
    // while the element is being constructed.
    return std::make_shared<SCNViewInitializer>(std::static_pointer_cast<ObjectElement>(this->shared_from_this()),
                                                context);
}

template <class Base>
std::vector<std::shared_ptr<ConstructorType>> SceneViewElementType<Base>::makeConstructors(
    const EncodingContext& context)
{
    SourceIdentityPtr options;
    // Without a rendering API the pointer stays null, which SceneViewConstructor writes as nil. An
    // error on the property is copied to the options, from where the constructor passes it on to
    // the super line.
    if (const auto api = renderingAPI()) {
        options = SourceIdentity::make(api->nodeID(), api->attributeID(), renderingOptions(*api));
        options->setHasErrors(api->hasErrors());
    }
    return withCodingConstructor(std::make_shared<SceneViewConstructor>(context, std::move(options)), *this, context);
}

// The member templates are defined only in this file and the header declares both instantiations
// extern, so these two lines provide the code other files link against. A further base would need
// its own line here and in the header.
template class SceneViewElementType<AKViewElement>;
template class SceneViewElementType<UKViewElement>;

}  // namespace ondrix
