/*
 * Follows an image from its attributes to Swift in three layers. The encoder picks an expression
 * from the name, runtime, catalog, rendering mode and symbol scale, along with an availability
 * where a newer system is needed. The property wraps that expression in an assignment or method
 * call and may add a second statement for AppKit templates. The reference element reads the same
 * values from XML attributes and passes them on, reporting what it can't accept.
 */
#include "Support/ContextTestSupport.h"
#include "Support/DocumentFixtures.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Image/ImageEncoder.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::tag;

// A context of the runtime whose registry is emptied on exit, and an element to own properties.
struct Scope {
    explicit Scope(TargetRuntime runtime)
        : context(std::make_shared<DocumentContext>(runtime)),
          owner(makeElement<NonEncodableElement>(tag("imageView"), context))
    {
    }
    // The destructor body runs before the members are destroyed, so the context is still alive
    // when its registry is emptied.
    ~Scope() { context->removeAllElements(); }

    // Must stay declared before owner: members are initialized in declaration order, and owner is
    // built from the context.
    std::shared_ptr<DocumentContext> context;
    std::shared_ptr<Element> owner;
};

// An absent optional means the property isn't set at all, which differs from setting it to
// "default". The last field has a default so that only the rows needing it must mention it.
struct ImageCase {
    const char* name;
    TargetRuntime runtime;
    std::optional<std::string> catalog;
    std::optional<std::string> renderingMode;
    std::optional<std::string> symbolScale;
    std::string expression;
    bool needsMacOS11 = false;
};

// Builds an image named "star" with just the parts the case supplies. It doesn't read the case's
// runtime or expected expression, so the caller has to create the scope with the matching runtime.
std::shared_ptr<ImageProperty> imageProperty(const Scope& scope, const ImageCase& c, const std::string& attribute)
{
    auto image = std::make_shared<ImageProperty>(*scope.owner, "star", AttributeType(attribute));
    if (c.catalog)
        image->setCatalog(std::make_shared<StringProperty>(*scope.owner, *c.catalog, AttributeType("catalog")));
    if (c.renderingMode) {
        image->setRenderingMode(
            std::make_shared<RenderingModeProperty>(*scope.owner, *c.renderingMode, AttributeType("renderingMode")));
    }
    if (c.symbolScale) {
        image->setSymbolScale(
            std::make_shared<SymbolScaleProperty>(*scope.owner, *c.symbolScale, AttributeType("symbolScale")));
    }
    return image;
}

// The catalog word "system" selects a symbol; other words, including "System", give a named image.
// On AppKit a scale matters only for symbols and "default" adds nothing, while UIKit writes any
// given scale, even on named images, after the rendering mode. AppKit expressions ignore the
// rendering mode.
const ImageCase imageCases[] = {
    {"AppKit named image", TargetRuntime::macOS, {}, {}, {}, "NSImage(named: NSImage.Name(\"star\"))"},
    {"AppKit symbol with a scale", TargetRuntime::macOS, "system", {}, "large",
     "NSImage(systemSymbolName: \"star\", accessibilityDescription: nil)?.withSymbolConfiguration("
     "NSImage.SymbolConfiguration(scale: .large))",
     true},
    {"AppKit symbol with the default scale", TargetRuntime::macOS, "system", "template", "default",
     "NSImage(systemSymbolName: \"star\", accessibilityDescription: nil)", true},
    {"UIKit symbol with the default scale", TargetRuntime::iOS, "system", {}, "default",
     "UIImage(systemName: \"star\")?.applyingSymbolConfiguration(UIImage.SymbolConfiguration(scale: .default))"},
    {"UIKit template with a scale", TargetRuntime::iOS, {}, "template", "small",
     "UIImage(named: \"star\")?.withRenderingMode(.alwaysTemplate).applyingSymbolConfiguration("
     "UIImage.SymbolConfiguration(scale: .small))"},
    {"UIKit rendering mode alone", TargetRuntime::tvOS, {}, "original", {},
     "UIImage(named: \"star\")?.withRenderingMode(.alwaysOriginal)"},
    {"an asset catalog on AppKit", TargetRuntime::macOS, "Assets", {}, "large", "NSImage(named: NSImage.Name(\"star\"))"},
    {"an asset catalog on UIKit", TargetRuntime::iOS, "Assets", {}, {}, "UIImage(named: \"star\")"},
    {"the catalog is compared exactly", TargetRuntime::iOS, "System", {}, {}, "UIImage(named: \"star\")"},
};

TEST(ImageEncoder, ExpressionsAndAvailabilityByToolkit)
{
    for (const auto& c : imageCases) {
        SCOPED_TRACE(c.name);
        Scope scope(c.runtime);
        const auto image = imageProperty(scope, c, "image");
        // The encoder gets the raw name from value() and the parts read back from the property, so
        // the setters are exercised too. The later value(settings) call returns the encoded
        // expression instead.
        const auto code =
            ImageEncoder(image->value(), c.runtime, image->catalog(), image->renderingMode(), image->symbolScale())
                .imageCode();
        EXPECT_EQ(code.expression.string(), c.expression);
        // Just the two AppKit symbol cases carry an availability. It is returned beside the
        // expression and never becomes part of its text.
        if (c.needsMacOS11) {
            ASSERT_TRUE(code.availability);
            EXPECT_EQ(code.availability->specs(), std::vector{AvailabilitySpec::macOS_11_0});
        } else {
            EXPECT_FALSE(code.availability);
        }
        test::TestEncodingContext settings;
        EXPECT_EQ(image->value(settings).string(), c.expression) << "the property's value is the bare expression";
    }
}

TEST(ImageEncoder, NamesAreStringLiteralsAndClassWordsSystemClassNames)
{
    // The name is three characters: a, a quote, b. The quote must be escaped in the Swift literal,
    // otherwise it would end the string early.
    const auto code = ImageEncoder("a\"b", TargetRuntime::iOS).uiKitImageCode().expression;
    EXPECT_EQ(code.string(), "UIImage(named: \"a\\\"b\")");
    EXPECT_EQ(test::tokensOf(code).front(), "UIImage:systemClassName");
}

TEST(ImageProperty, AppKitTemplateImagesAddTheTemplateFlag)
{
    // On AppKit, being a template is a flag set on the image after assignment, so it takes a
    // second unit. UIKit expresses it inside the expression and stays at one unit, as does
    // "original" on AppKit.
    const struct {
        const char* name;
        TargetRuntime runtime;
        std::optional<std::string> renderingMode;
        std::vector<std::string> units;
    } cases[] = {
        {"AppKit template", TargetRuntime::macOS, "template",
         {"image = NSImage(named: NSImage.Name(\"star\"))", "image?.isTemplate = true"}},
        {"AppKit original", TargetRuntime::macOS, "original", {"image = NSImage(named: NSImage.Name(\"star\"))"}},
        {"UIKit template", TargetRuntime::iOS, "template",
         {"image = UIImage(named: \"star\")?.withRenderingMode(.alwaysTemplate)"}},
    };
    test::TestEncodingContext settings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scope scope(c.runtime);
        // The empty name and expression just fill the aggregate; the helper reads neither.
        const auto image = imageProperty(scope, {"", c.runtime, {}, c.renderingMode, {}, ""}, "image");
        EXPECT_EQ(test::textsOf(image->codeUnits(settings)), c.units);
    }
}

TEST(ImageProperty, AMethodExpressionGetsNoTemplateFlagAndAnAvailabilityWrapsOnlyTheStatement)
{
    Scope scope(TargetRuntime::macOS);
    test::TestEncodingContext settings;
    const auto image = imageProperty(scope, {"", TargetRuntime::macOS, {}, "template", {}, ""}, "image");
    // A call such as setImage(...) leaves no member on which a following "image?.isTemplate =
    // true" could be set, so the flag is dropped even though the rendering mode is "template".
    image->setExpression(Property::Expression::method("setImage"));
    EXPECT_EQ(test::textsOf(image->codeUnits(settings)),
              (std::vector<std::string>{"setImage(NSImage(named: NSImage.Name(\"star\")))"}));

    // Returning to a member expression brings the flag back, which gives the two units needed to
    // see which one the availability wraps.
    image->setExpression(Property::Expression::property("image"));
    image->setAvailability(std::make_shared<Availability>(std::vector{AvailabilitySpec::macOS_11_0}));
    const auto units = image->codeUnits(settings);
    ASSERT_EQ(units.size(), 2u);
    // The first unit, the assignment, is wrapped. The flag stays outside, where optional chaining
    // makes it do nothing if the image is nil.
    EXPECT_NE(std::dynamic_pointer_cast<AvailabilityCodeUnit>(units[0]), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<AvailabilityCodeUnit>(units[1]), nullptr);
}

TEST(ImageReferenceElement, HandsItsValuesToItsImage)
{
    const struct {
        const char* name;
        TargetRuntime runtime;
        qo::NodeAttributes attributes;
        std::vector<std::string> units;
        // Counts errors over the reference and its descendants. An error needn't spoil the code: a
        // refused key falls back to "image" and still yields a usable line.
        std::size_t errors = 0;
        // True where the units themselves are marked as faulty. Their text is still compared,
        // which is why the expected strings end in an empty "." value.
        bool isLeftOut = false;
    } cases[] = {
        {"the key names the member", TargetRuntime::iOS,
         {{"key", "highlightedImage"}, {"image", "star"}, {"catalog", "system"}, {"symbolScale", "small"},
          {"renderingMode", "template"}, {"variableValue", "0.5"}},
         {"highlightedImage = UIImage(systemName: \"star\")?.withRenderingMode(.alwaysTemplate)"
          ".applyingSymbolConfiguration(UIImage.SymbolConfiguration(scale: .small))"}},
        {"no key assigns image", TargetRuntime::macOS, {{"image", "star"}, {"renderingMode", "template"}},
         {"image = NSImage(named: NSImage.Name(\"star\"))", "image?.isTemplate = true"}},
        {"no image, no code", TargetRuntime::iOS, {{"key", "image"}, {"catalog", "system"}}, {}},
        // Before: the line was written with "scale: ." and did not parse.
        {"an unknown scale is an error and its line is left out", TargetRuntime::iOS,
         {{"image", "star"}, {"symbolScale", "huge"}},
         {"image = UIImage(named: \"star\")?.applyingSymbolConfiguration(UIImage.SymbolConfiguration(scale: .))"}, 1, true},
        // Before: "withRenderingMode(.)".
        {"an unknown rendering mode is an error and its line is left out", TargetRuntime::iOS,
         {{"image", "star"}, {"renderingMode", "stencil"}},
         {"image = UIImage(named: \"star\")?.withRenderingMode(.)"}, 1, true},
        {"a key that is no member name is refused", TargetRuntime::iOS, {{"key", "image; evil()"}, {"image", "star"}},
         {"image = UIImage(named: \"star\")"}, 1},
        {"strange attributes are reported", TargetRuntime::iOS, {{"image", "star"}, {"odd", "1"}},
         {"image = UIImage(named: \"star\")"}, 1},
    };
    test::TestEncodingContext settings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scope scope(c.runtime);
        // Every case also gets a hierarchicalColors child with an odd attribute. The cases that
        // expect 0 errors thereby show that strange attributes on that child aren't reported,
        // unlike those on the reference itself.
        const auto reference = makeElement<ImageReferenceElement>(
            tag("imageReference", c.attributes, {tag("hierarchicalColors", {{"odd", "1"}})}), scope.context);
        EXPECT_TRUE(reference->traits() == ElementTraits::isTransient);
        EXPECT_EQ(reference->allProcessingErrors().size(), c.errors);
        const auto units = reference->makeEncoder(settings)->encodeUnits();
        EXPECT_EQ(test::textsOf(units), c.units);
        // For the case without an image there are no units, so the loop checks nothing and the
        // empty list above is the whole assertion.
        for (const auto& unit : units)
            EXPECT_EQ(unit->hasErrors(), c.isLeftOut);
    }
}

}  // namespace
}  // namespace ondrix
