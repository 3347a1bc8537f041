/*
 * Exercises the element base class on small trees linked by hand instead of parsed from a
 * document. Elements are made in a ScopedContext and joined by assigning elements() and
 * properties(); the tests then read back the lists derived from them. Covered are selection by
 * trait bits, the order of recursive walks, the recording and logging of errors, and lookups by
 * type. Where order matters, results are compared as tag names or error line numbers, which
 * identify each item.
 */
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::tag;

namespace AK {
// Stands in for a family class inside a nested namespace.
class ButtonElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;
};
}  // namespace AK

// Makes an element whose tag is its name and whose traits are the given raw bits. The default 0x4
// is enough to be listed by encodableElements().
std::shared_ptr<Element> child(const test::ScopedContext& scope, const std::string& name, std::int64_t traits = 0x4)
{
    auto element = makeElement<NonEncodableElement>(tag(name), scope.context);
    element->setTraits(ElementTraits(traits));
    return element;
}

// Keeps the order of the input, so a comparison checks sequence as well as content.
std::vector<std::string> tagsOf(const std::vector<std::shared_ptr<Element>>& elements)
{
    std::vector<std::string> names;
    for (const auto& element : elements)
        names.push_back(element->node()->tag().name());
    return names;
}

TEST(Element, ChildListsSelectByTraits)
{
    test::ScopedContext scope;
    auto parent = makeElement<NonEncodableElement>(tag("parent"), scope.context);
    // Each child is one bit pattern. Adding 0x20, 0x80 or 0x100 to 0x4 takes a child out of
    // encodableElements(), while adding 0x200 does not.
    parent->elements() = {child(scope, "plain", 0x4),       child(scope, "fileUnit", 0x24),
                          child(scope, "property", 0x84),   child(scope, "deprecated", 0x104),
                          child(scope, "transient", 0x204), child(scope, "cell", 0x200),
                          child(scope, "deprecatedProperty", 0x184)};
    EXPECT_EQ(tagsOf(parent->encodableElements()), (std::vector<std::string>{"plain", "transient"}));
    // 0x84 is listed but 0x184 is not: the extra 0x100 shuts out a property element as well.
    EXPECT_EQ(tagsOf(parent->encodablePropertyElements()), (std::vector<std::string>{"property"}));
    // Here 0x200 alone decides, so "cell" is listed even though it lacks 0x4.
    EXPECT_EQ(tagsOf(parent->transientElements()), (std::vector<std::string>{"transient", "cell"}));
}

// The walk goes level by level: A and B come before A1, although A1 is a child of A.
TEST(Element, RecursiveElementsListSiblingsBeforeGrandchildren)
{
    test::ScopedContext scope;
    auto root = child(scope, "root");
    auto a = child(scope, "A");
    auto b = child(scope, "B");
    auto a1 = child(scope, "A1");
    a->elements() = {a1};
    root->elements() = {a, b};
    EXPECT_EQ(tagsOf(root->recursiveElements()), (std::vector<std::string>{"A", "B", "A1"}));
    EXPECT_EQ(tagsOf(root->childrens()), (std::vector<std::string>{"A", "B", "A1"}));

    // Line numbers 1 to 4 serve as labels. Errors are added in another order than the walk reports
    // them, so the result cannot merely reflect the order of recording.
    root->addProcessingError(OndrixError::Kind::UnexpectedValue{"root", "r"}, "f", 1);
    a1->addProcessingError(OndrixError::Kind::UnexpectedValue{"a1", "x"}, "f", 2);
    b->addProcessingError(OndrixError::Kind::UnexpectedValue{"b", "y"}, "f", 3);
    auto property = std::make_shared<AttributeProperty>(*b, "v", "title");
    property->addProcessingError(OndrixError::Kind::UnexpectedValue{"title", "v"}, "f", 4);
    b->properties().push_back(property);

    std::vector<int> lines;
    for (const auto& error : root->recursiveAllProcessingErrors())
        lines.push_back(error.line());
    // Descendants come in walk order and the root's own error last: B gives 3, then 4 from its
    // property, A1 gives 2, and the root gives 1.
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 2, 1}));
    EXPECT_TRUE(b->hasErrors());
    // hasErrors() does not look into children: A1 has an error, but its parent A reports none.
    EXPECT_FALSE(a->hasErrors());
}

TEST(Element, RecordedErrorsNameTheElementAndAreLoggedOnce)
{
    test::ScopedContext scope;
    // Has to exist before the errors are recorded, because the log lines are written at that
    // moment.
    test::LogCapture capture;
    auto button = makeElement<AK::ButtonElement>(tag("button", {}, {}, {12, 40}), scope.context);
    button->addProcessingError(OndrixError::Kind::MissedKey{"ButtonElement", "id"}, "OndrixKit/X/Check", 9);
    button->addEncodingError(OndrixError::Kind::UnableToEncode{"ButtonElement", "v"}, "OndrixKit/X/Check", 10);

    ASSERT_EQ(button->processingErrors().size(), 1u);
    const OndrixError& error = button->processingErrors().front();
    // The class name appears without its AK namespace.
    EXPECT_EQ(error.type(), "ButtonElement");
    EXPECT_EQ(error.nodeID(), button->node()->nodeID());
    EXPECT_EQ(error.attributeID(), std::nullopt);
    ASSERT_EQ(button->encodingErrors().size(), 1u);

    const auto lines = capture.lines();
    // Two errors were recorded, so two lines means that each was logged once.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].category, "model");
    EXPECT_EQ(lines[0].level, "error");
    EXPECT_EQ(lines[0].message, error.description());
    EXPECT_EQ(lines[0].function, "addProcessingError(_:file:line:)");
    EXPECT_EQ(lines[0].file, "OndrixKit/Parsing/Elements/Base/Element");
    // The log carries the position of the recording method in the element source, not the 9 passed
    // by the caller. Moving code in that source means updating this number and the one below.
    EXPECT_EQ(lines[0].line, 168u);
    EXPECT_EQ(lines[1].function, "addEncodingError(_:file:line:)");
    EXPECT_EQ(lines[1].line, 174u);
}

TEST(Element, StartsWithBaseValues)
{
    test::ScopedContext scope;
    auto element = makeElement<AK::ButtonElement>(tag("button"), scope.context);
    EXPECT_EQ(element->superClass(), "Any");
    EXPECT_EQ(element->defaultVariableName(), "");
    EXPECT_EQ(element->traits(), ElementTraits::isEncodableElement);
    element->setDefaultVariableName("okButton");
    EXPECT_EQ(element->defaultVariableName(), "okButton");
}

// A lookup by type also matches derived classes, for child elements and properties alike.
TEST(Element, TypedLookupsFindSubclasses)
{
    test::ScopedContext scope;
    auto parent = child(scope, "parent");
    auto button = makeElement<AK::ButtonElement>(tag("button"), scope.context);
    parent->elements() = {child(scope, "other"), button};
    parent->properties() = {std::make_shared<NonEncodableAttributeProperty>(*parent, "1", "tag"),
                            std::make_shared<AttributeProperty>(*parent, "2", "title")};
    EXPECT_EQ(parent->elementFor<AK::ButtonElement>(), button);
    // The button matches through its base class; "other" is a NonEncodableElement and is left out.
    EXPECT_EQ(parent->elementsFor<EncodableElement>().size(), 1u);
    // Both properties count, since NonEncodableAttributeProperty is found as an AttributeProperty
    // too.
    EXPECT_EQ(parent->propertiesFor<AttributeProperty>().size(), 2u);
    EXPECT_EQ(parent->propertyFor<NonEncodableAttributeProperty>()->value(), "1");
    EXPECT_EQ(parent->encodableProperties().size(), 1u);
    EXPECT_EQ(scope.context->elementsOf<AK::ButtonElement>(), (std::vector<std::shared_ptr<AK::ButtonElement>>{button}));
}

}  // namespace
}  // namespace ondrix
