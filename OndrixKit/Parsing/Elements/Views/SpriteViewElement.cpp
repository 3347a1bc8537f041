/*
 * Reads SpriteKit and ARKit view nodes, records the frameworks the generated code must import, and
 * writes the call that presents a named scene. The scene name takes a different path from the
 * other attributes: parsing keeps it as a property barred from normal encoding, and the encoder
 * later fetches it from the element to build a presentScene statement. Each didProcess runs its
 * base class first and then adds a module, so an AR sprite view ends up with both SpriteKit and
 * ARKit.
 */
#include "OndrixKit/Parsing/Elements/Views/SpriteViewElement.h"

#include "OndrixKit/Parsing/Elements/Controls/RuntimeClassName.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"

#include <cctype>

namespace ondrix {

namespace {

// The framework's defaults are not written.
constexpr AttributeRow spriteRows[] = {
    {"paused", attributeOf<BoolProperty>, "isPaused"},
    {"allowsTransparency", attributeOf<BoolProperty>, {}, {}, nullptr, 0},
    {"asynchronous", attributeOf<BoolProperty>, "isAsynchronous", {}, nullptr, 1},
    {"shouldCullNonVisibleNodes", attributeOf<BoolProperty>, {}, {}, nullptr, 1},
    {"ignoresSiblingOrder", attributeOf<BoolProperty>, {}, {}, nullptr, 0},
    {"preferredFramesPerSecond", attributeOf<IntProperty>, {}, {}, nullptr, 60},
};

}  // namespace

// Gives the AR views a variable name that starts with the whole AR prefix in lower case:
// "ARSpriteView" becomes "arSpriteView", where lowering one letter would give "aRSpriteView". A
// shorter or empty string is handled by the size test in the loop.
std::string lowercasingFirstTwoLetters(const std::string& typeID)
{
    std::string stem = typeID;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (std::size_t index = 0; index < stem.size() && index < 2; ++index)
        stem[index] = static_cast<char>(std::tolower(static_cast<unsigned char>(stem[index])));
    return stem;
}

std::shared_ptr<Property> SpriteViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                const std::string& value)
{
    if (auto property = propertyFromTable(spriteRows, *this, attribute, value))
        return property;
    if (attribute.attributeName() == "sceneName") {
        sceneName_ = std::make_shared<AttributeProperty>(*this, value, attribute);
        // Clearing the trait keeps the name from being written as an assignment to the view, since
        // SKView has no sceneName property; the element still holds it for the encoder.
        clearTrait(*sceneName_, PropertyTraits::isEncodableProperty);
        return sceneName_;
    }
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<ElementEncoderType> SpriteViewElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<SpriteViewElementEncoder>(std::static_pointer_cast<SpriteViewElement>(shared_from_this()),
                                                      context);
}

void SpriteViewElement::didProcess()
{
    UKViewElement::didProcess();
    modules().push_back(Module::SpriteKit);
}

SpriteViewElementEncoder::SpriteViewElementEncoder(std::shared_ptr<SpriteViewElement> element,
                                                   GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

std::vector<CodeUnitPtr> SpriteViewElementEncoder::extraStatements()
{
    // The inherited statements come first, so the view is configured before it presents its scene.
    auto statements = ViewElementEncoder::extraStatements();
    const auto sprite = elementAs<SpriteViewElement>();
    const auto& sceneName = sprite->sceneName();
    if (!sceneName)
        return statements;
    // Placeholders are filled in order, so a scene named "Level" gives SKScene(fileNamed:
    // "Level"), which becomes the argument of presentScene below.
    const auto scene = SourceCode::expand("[*]([*]: [*])", {SourceCode::systemClassName("SKScene"),
                                                            SourceCode::argumentLabel("fileNamed"),
                                                            SourceCode::stringValue(sceneName->value())});
    // Qualified with the view's variable with the other statements.
    auto code = SourceCode::methodName("presentScene") + SourceCode::leftParenthesis() + scene +
                SourceCode::rightParenthesis();
    // The identity combines the view's node ID with the attribute's ID, which ties the statement
    // to the sceneName attribute and not just to the view.
    statements.push_back(
        std::make_shared<CodeUnit>(SourceIdentity::make(sprite->nodeID(), sceneName->attributeID(), std::move(code))));
    return statements;
}

std::string ARSpriteViewElement::systemClassName() const
{
    return classOnUIKitRuntimes(*this, "ARSKView");
}

bool ARSpriteViewElement::hasToolkitClass() const
{
    return context()->runtime() != TargetRuntime::tvOS;
}

std::string ARSpriteViewElement::defaultVariableID() const
{
    return lowercasingFirstTwoLetters(typeID());
}

void ARSpriteViewElement::didProcess()
{
    SpriteViewElement::didProcess();
    modules().push_back(Module::ARKit);
}

bool ARSceneViewElement::hasToolkitClass() const
{
    return context()->runtime() == TargetRuntime::iOS;
}

std::string ARSceneViewElement::defaultVariableID() const
{
    // Starts from the element's type word, so a type other than the default one gives a variable
    // name of its own.
    return lowercasingFirstTwoLetters(typeID());
}

void ARSceneViewElement::didProcess()
{
    UKSceneViewElement::didProcess();
    modules().push_back(Module::ARKit);
}

}  // namespace ondrix
