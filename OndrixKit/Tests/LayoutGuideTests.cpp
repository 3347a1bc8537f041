/*
 * Checks how layout guide, layoutGuides and mask tags turn into model objects, and which errors
 * those objects record. The tests build a tag in memory, hand it to a factory or to makeElement,
 * and then read identifiers, child properties and errors back, without generating any code.
 * Unexpected input doesn't stop the reading: it leaves an error on the object it concerns while
 * the other values stay readable.
 */
#include "Support/ValuePropertyTestSupport.h"

#include "OndrixKit/Parsing/Elements/View/Properties/LayoutGuideProperty.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/LayoutGuidesElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/ViewControllerLayoutGuideProperty.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/MaskElement.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::tag;

// Gives the guide types one signature, so that the case table below can hold them as plain
// function values. The key travels twice: inside the tag's attributes and as a separate argument.
template <class Guide>
std::shared_ptr<LayoutGuideProperty> guideFrom(const Element& owner, qo::NodeAttributes attributes)
{
    // Read before the attributes are moved into the tag, because a moved-from object can't be
    // relied on to still hold them. A tag without a key gives an empty one.
    const auto key = attributes.value("key").value_or("");
    return makeLayoutGuideProperty<Guide>(owner, tag("viewLayoutGuide", std::move(attributes)), key);
}

TEST(LayoutGuideProperty, KeepsItsIdentifierAndWritesNothing)
{
    struct Case {
        std::string name;
        std::function<std::shared_ptr<LayoutGuideProperty>(const Element&, qo::NodeAttributes)> make;
        qo::NodeAttributes attributes;
        std::string id;
        std::vector<std::string> messages;
    };
    // A missing id leaves the identifier empty and records one message, while an unknown attribute
    // is reported and the id next to it is still read. Neither key nor id counts as unknown.
    const std::vector<Case> cases = {
        {"content", guideFrom<ContentLayoutGuideProperty>, {{"key", "contentLayoutGuide"}, {"id", "cg"}}, "cg", {}},
        {"frame", guideFrom<FrameLayoutGuideProperty>, {{"key", "frameLayoutGuide"}, {"id", "fg"}}, "fg", {}},
        {"keyboard without id", guideFrom<KeyboardLayoutGuideProperty>, {{"key", "keyboard"}}, "",
         {"Missed key \"id\" for \"KeyboardLayoutGuideProperty\"."}},
        {"extra attribute", guideFrom<SafeAreaLayoutGuideProperty>,
         {{"key", "safeArea"}, {"id", "s"}, {"userLabel", "Safe Area"}}, "s",
         {"Unknown attribute(s): \"userLabel\" for element \"viewLayoutGuide\" type of \"SafeAreaLayoutGuideProperty\"."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ValueFixture fixture;
        const auto guide = c.make(*fixture.owner, c.attributes);
        EXPECT_EQ(guide->id(), c.id);
        EXPECT_FALSE(guide->traits().isEncodable());
        std::vector<std::string> messages;
        for (const auto& error : guide->processingErrors())
            messages.push_back(error.kind().message());
        EXPECT_EQ(messages, c.messages);
    }
}

TEST(LayoutGuidesElement, ReadsTheControllerGuides)
{
    test::ScopedContext scope;
    const auto guides = makeElement<LayoutGuidesElement>(
        tag("layoutGuides", {},
            {tag("viewControllerLayoutGuide", {{"type", "top"}, {"id", "t"}}),
             tag("viewControllerLayoutGuide", {{"type", "bottom"}, {"id", "b"}}), tag("layoutGuide", {{"id", "x"}})}),
        scope.context);
    const auto read = guides->propertiesFor<ViewControllerLayoutGuideProperty>();
    // Only the two viewControllerLayoutGuide children become properties; the plain layoutGuide
    // child causes the single error below. ASSERT stops the test here, so that the indexing after
    // it stays in range.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->instanceName(), "topLayoutGuide");
    EXPECT_EQ(read[1]->id(), "b");
    ASSERT_EQ(guides->processingErrors().size(), 1u);
    EXPECT_EQ(guides->processingErrors().front().kind().index(), 8u);  // unknownElements
    EXPECT_FALSE(guides->traits().contains(ElementTraits::isEncodableElement));
}

TEST(MaskElement, ReadsIncludedAndExcludedReferences)
{
    test::ScopedContext scope;
    const auto mask = makeElement<MaskElement>(
        tag("mask", {{"key", "constraints"}},
            {tag("exclude", {{"reference", "a1"}}), tag("include", {{"reference", "i1"}}),
             tag("exclude", {{"reference", "b2"}, {"note", "x"}}), tag("exclude"), tag("other")}),
        scope.context);
    ASSERT_NE(mask->key(), nullptr);
    EXPECT_EQ(mask->key()->value(), "constraints");
    std::vector<std::string> excluded;
    for (const auto& exclude : mask->propertiesFor<MaskElement::ExcludeProperty>())
        excluded.push_back(exclude->reference());
    // Document order is kept, and the include between the first two excludes doesn't disturb it.
    // An exclude without a reference still counts and gives an empty string, so index 2 exists
    // below.
    EXPECT_EQ(excluded, (std::vector<std::string>{"a1", "b2", ""}));
    const auto included = mask->propertiesFor<MaskElement::IncludeProperty>();
    ASSERT_EQ(included.size(), 1u);
    EXPECT_EQ(included.front()->reference(), "i1");
    // One unknownAttributes on the exclude with "note", nothing for the one without a reference.
    const auto excludes = mask->propertiesFor<MaskElement::ExcludeProperty>();
    EXPECT_EQ(test::errorKinds(excludes[1]->processingErrors()), std::vector<std::size_t>{test::kind::unknownAttributes});
    EXPECT_TRUE(excludes[2]->processingErrors().empty());
    // The unclaimed "other" child is reported on the mask.
    EXPECT_EQ(test::errorKinds(mask->processingErrors()), std::vector<std::size_t>{8u});
    EXPECT_TRUE(mask->encodableProperties().empty());
}

TEST(MaskElement, OtherAttributesAreReported)
{
    test::ScopedContext scope;
    // The key attribute is accepted, so the one error stems from kind alone.
    const auto mask = makeElement<MaskElement>(tag("mask", {{"key", "subviews"}, {"kind", "x"}}), scope.context);
    EXPECT_EQ(test::errorKinds(mask->processingErrors()), std::vector<std::size_t>{test::kind::unknownAttributes});
}

}  // namespace
}  // namespace ondrix
