/*
 * Follows an element while its node is read: attributes are offered to a hook first, then each
 * child to a chain of hooks until one returns an object, and post-processing runs last. Whatever
 * no hook claims is collected into one error per pass. ProbeElement records the offers it gets, so
 * the tests can compare the exact order of calls. The parsing context keeps a registry that
 * parents enter before their children, and the remaining tests check which elements are read,
 * registered and given starting traits.
 */
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"
#include "OndrixKit/Parsing/Properties/Base/NilElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyElement.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::comment;
using test::tag;
using Kind = OndrixError::Kind;

// Claims the attribute "title", keyed "color" children with the key "tintColor", and "label" children;
// notes every hook call.
class ProbeElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    // Filled while the element is being made, so a test can read it as soon as makeElement
    // returns. A nested probe keeps its own list.
    std::vector<std::string> calls;
    // Stays empty until didProcess has run.
    std::string seenInPostProcessing;

    // Returning null means the attribute is not claimed and will be listed as unknown. The offer
    // is noted before the name is tested, so refused attributes appear in the list too.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override
    {
        calls.push_back("attribute " + attribute.attributeName());
        if (attribute.attributeName() != "title")
            return nullptr;
        return std::make_shared<AttributeProperty>(*this, value, attribute);
    }
    // Both the tag name and the key have to match. A color with another key is refused here and
    // moves on to elementForKeyedNode.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override
    {
        calls.push_back("keyedProperty " + node->tag().name());
        if (node->tag().name() != "color" || key != "tintColor")
            return nullptr;
        // The property stores the key as its value and "key" as its attribute name, which is why
        // tests find the attribute ID "key" for a color child.
        return std::make_shared<NonEncodableAttributeProperty>(*this, key, "key");
    }
    std::shared_ptr<Element> elementForKeyedNode(const NodeRef& node, const std::string&) override
    {
        calls.push_back("keyedElement " + node->tag().name());
        return nullptr;
    }
    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override
    {
        calls.push_back("property " + node->tag().name());
        return nullptr;
    }
    // Last hook in the chain, so a child refused here counts as unknown. A claimed label becomes a
    // probe itself and goes through the same passes with the same context.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override
    {
        calls.push_back("element " + node->tag().name());
        if (node->tag().name() != "label")
            return nullptr;
        return makeElement<ProbeElement>(node, context());
    }

    // Virtual so that didProcess can show which class answers. A call made from a base class
    // constructor would give "probe" even for a derived object.
    virtual std::string kindName() const { return "probe"; }

protected:
    void didProcess() override
    {
        // The base step runs first so that its own work is kept. The passes are over by now, so
        // the property count is final.
        EncodableElement::didProcess();
        seenInPostProcessing = kindName() + " with " + std::to_string(properties().size()) + " properties";
    }
};

// Changes nothing but the name, so "derived" in the post-processing text proves that the override
// was reached.
class DerivedProbeElement : public ProbeElement {
public:
    using ProbeElement::ProbeElement;
    std::string kindName() const override { return "derived"; }
};

// The color is claimed by the first keyed hook and goes no further. The label and plain tags have
// no key and start at propertyForNode. The comment node reaches no hook and causes no error, which
// leaves "plain" as the one unknown child.
TEST(ProcessingPasses, SubclassHooksRunDuringThePassesAndPostProcessingSeesOverrides)
{
    test::ScopedContext scope;
    auto node = tag("probe", {{"title", "OK"}},
                    {tag("color", {{"key", "tintColor"}}), comment("ignored"), tag("label"), tag("plain")});
    auto element = makeElement<DerivedProbeElement>(node, scope.context);

    EXPECT_EQ(element->calls, (std::vector<std::string>{"attribute title", "keyedProperty color", "property label",
                                                        "element label", "property plain", "element plain"}));
    // One property comes from the title attribute and one from the color child; the label is
    // counted among the elements instead.
    EXPECT_EQ(element->properties().size(), 2u);
    ASSERT_EQ(element->elements().size(), 1u);
    EXPECT_EQ(element->seenInPostProcessing, "derived with 2 properties");
    ASSERT_EQ(element->processingErrors().size(), 1u);
    EXPECT_EQ(element->processingErrors()[0].kind().message(), "Unknown elements(s) \"plain\" for \"probe\".");
}

// A keyed child that the keyed hooks refuse is still offered to the two general ones, giving four
// calls. The error text puts the key in brackets before the tag name to tell such children apart.
TEST(ProcessingPasses, UnclaimedKeyedChildIsOfferedToEveryHookInOrder)
{
    test::ScopedContext scope;
    auto element = makeElement<ProbeElement>(tag("probe", {}, {tag("color", {{"key", "textColor"}})}), scope.context);
    EXPECT_EQ(element->calls, (std::vector<std::string>{"keyedProperty color", "keyedElement color", "property color",
                                                        "element color"}));
    ASSERT_EQ(element->processingErrors().size(), 1u);
    const OndrixError& error = element->processingErrors()[0];
    EXPECT_EQ(error.file(), "OndrixKit/Parsing/Elements/Base/ProcessibleElement");
    EXPECT_EQ(error.line(), 82);
    EXPECT_EQ(error.kind().message(), "Unknown elements(s) \"[textColor]color\" for \"probe\".");
}

TEST(ProcessingPasses, OneErrorPerPassListsEverythingUnclaimed)
{
    test::ScopedContext scope;
    // The capture has to exist before the element is made, because the errors are logged while its
    // node is read.
    test::LogCapture capture;
    auto node = tag("probe", {{"a", "1"}, {"title", "t"}, {"b", "2"}, {"c", "3"}}, {tag("x"), tag("y"), tag("x")});
    auto element = makeElement<ProbeElement>(node, scope.context);

    ASSERT_EQ(element->processingErrors().size(), 2u);
    const auto* attributes = element->processingErrors()[0].kind().as<Kind::UnknownAttributes>();
    ASSERT_NE(attributes, nullptr);
    // The claimed "title" stands between unclaimed attributes and is left out without disturbing
    // their order.
    EXPECT_EQ(attributes->names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(attributes->type, "ProbeElement");
    EXPECT_EQ(element->processingErrors()[0].line(), 61);
    const auto* children = element->processingErrors()[1].kind().as<Kind::UnknownElements>();
    ASSERT_NE(children, nullptr);
    // Both x tags are counted, so repeated names are not merged.
    EXPECT_EQ(children->nodes.size(), 3u);
    // Logging follows the recorded errors: five unclaimed attributes and children, counting
    // "title" out, would exceed two lines if each were logged alone.
    EXPECT_EQ(capture.lines().size(), 2u);

    auto clean = makeElement<ProbeElement>(tag("probe", {{"title", "t"}}), scope.context);
    EXPECT_TRUE(clean->processingErrors().empty());
}

// Attributes and children feed the same property list. Since the attribute pass runs first,
// "title" has index 0 and the two colors follow.
TEST(ProcessingPasses, AttributePropertiesComeBeforeChildPropertiesInDocumentOrder)
{
    test::ScopedContext scope;
    auto node = tag("probe", {{"title", "t"}},
                    {tag("color", {{"key", "tintColor"}}, {}, {5, 6}), tag("color", {{"key", "tintColor"}}, {}, {7, 8})});
    auto element = makeElement<ProbeElement>(node, scope.context);
    ASSERT_EQ(element->properties().size(), 3u);
    EXPECT_EQ(element->properties()[0]->attributeID(), "title");
    // A property from a keyed child made with the element's node here; the order is what matters.
    EXPECT_EQ(element->properties()[1]->attributeID(), "key");
    EXPECT_EQ(element->properties()[2]->attributeID(), "key");
}

// An element is registered before its children are read, which gives a depth-first order: the
// root, the first label, the label inside it, then the second label.
TEST(ProcessingPasses, RegistryListsParentsBeforeChildren)
{
    test::ScopedContext scope;
    auto root = makeElement<ProbeElement>(tag("probe", {}, {tag("label", {}, {tag("label")}), tag("label")}),
                                          scope.context);
    const auto& registered = scope.context->elements();
    ASSERT_EQ(registered.size(), 4u);
    EXPECT_EQ(registered[0], root);
    EXPECT_EQ(registered[1], root->elements()[0]);
    EXPECT_EQ(registered[2], root->elements()[0]->elements()[0]);
    EXPECT_EQ(registered[3], root->elements()[1]);
}

// The attribute and the child would each be unknown to an ordinary element. Here neither is looked
// at, so no error is recorded and the registry stays empty.
TEST(ProcessingPasses, NonProcessibleElementIsNeitherReadNorRegistered)
{
    test::ScopedContext scope;
    auto element = makeElement<NonProcessibleElement>(tag("touchBar", {{"a", "1"}}, {tag("x")}), scope.context);
    EXPECT_TRUE(element->isNotProcessible());
    EXPECT_EQ(element->traits(), ElementTraits::isNotProcessible);
    EXPECT_TRUE(element->processingErrors().empty());
    EXPECT_TRUE(element->properties().empty());
    EXPECT_TRUE(scope.context->elements().empty());
}

// The raw values pin the bits each family begins with. The three elements are temporaries, yet the
// registry still counts them afterwards.
TEST(ProcessingPasses, FamiliesStartWithTheirTraits)
{
    test::ScopedContext scope;
    EXPECT_EQ(makeElement<PropertyElement>("frame", tag("rect"), scope.context)->traits().rawValue(), 0x84);
    EXPECT_EQ(makeElement<TransientPropertyElement>(tag("segments"), scope.context)->traits().rawValue(), 0x200);
    EXPECT_EQ(makeElement<NilElement>(tag("nil"), scope.context)->traits().rawValue(), 0);
    EXPECT_EQ(scope.context->elements().size(), 3u);
}

TEST(ProcessingPasses, NilElementKeepsNameAndKeyWithoutEmittingThem)
{
    test::ScopedContext scope;
    auto nil = makeElement<NilElement>(tag("nil", {{"key", "image"}, {"name", "x"}, {"foo", "1"}}), scope.context);
    ASSERT_EQ(nil->properties().size(), 2u);
    // The value 0x20 lacks the 0x01 bit that emission also needs, so name and key can be read but
    // do not appear among the encodable properties.
    for (const auto& property : nil->properties())
        EXPECT_EQ(property->traits().rawValue(), 0x20);
    EXPECT_TRUE(nil->encodableProperties().empty());
    ASSERT_EQ(nil->processingErrors().size(), 1u);
    EXPECT_EQ(nil->processingErrors()[0].kind().message(),
              "Unknown attribute(s): \"foo\" for element \"nil\" type of \"NilElement\".");
}

}  // namespace
}  // namespace ondrix
