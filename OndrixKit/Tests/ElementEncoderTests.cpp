/*
 * Checks which statements, variables and constructors an element tree hands to its generator
 * context, and in what order. Small element classes stand in for real ones: they read a few
 * attributes and child nodes, and return lists that a test fills in beforehand. Encoding goes
 * depth first, so a child's output arrives before its parent's, and each element gives its
 * statements, then its constructors, then its variable. Most tests read this from a context that
 * logs the calls; others ask an encoder directly for its statements or groups, and the last one
 * uses the real file context.
 */
#include "Support/ContextTestSupport.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Generation/Context/UnitGeneratorContext.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ObjectConstructor.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"

#include "Foundation/Date.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::tag;
using test::textsOf;
using test::tokensOf;
using Lines = std::vector<std::string>;

// Everything handed over, one entry per call, in call order.
class RecordingContext : public GeneratorContext {
public:
    std::vector<std::string> calls;
    std::vector<std::vector<CodeUnitPtr>> statements;
    std::vector<VariableTplPtr> variables;
    std::vector<ConstructorTypePtr> constructors;

    void addStatements(std::vector<CodeUnitPtr> units) override
    {
        // The text is taken before the units are moved into the list on the next line, which
        // leaves the parameter without usable content.
        calls.push_back("statements " + joinedTexts(units));
        statements.push_back(std::move(units));
    }
    void addTopStatements(std::vector<CodeUnitPtr> units) override { calls.push_back("top " + joinedTexts(units)); }
    void addConstructors(std::vector<ConstructorTypePtr> list) override
    {
        // An empty list leaves no entry, so a missing "constructors" line in a test means no
        // constructors, not that the method was never called.
        if (!list.empty())
            calls.push_back("constructors " + std::to_string(list.size()));
        constructors.insert(constructors.end(), list.begin(), list.end());
    }
    void addVariables(std::vector<VariableTplPtr> list) override
    {
        // Logs one entry per variable rather than per call, under the name the element holds at
        // that moment; an empty list leaves no trace.
        for (const auto& variable : list)
            calls.push_back("variable " + variable->element()->variable().text());
        variables.insert(variables.end(), list.begin(), list.end());
    }
    void addMethods(std::vector<MethodTplPtr>) override { calls.push_back("methods"); }
    void addVariationGroups(std::vector<StatementsGroup>) override { calls.push_back("variations"); }
    const EncodingContext& settings() const override { return settings_; }
    const std::shared_ptr<ObjectElement>& element() const override { return fileObject_; }

private:
    static std::string joinedTexts(const std::vector<CodeUnitPtr>& units)
    {
        // The opening bracket counts as one character, so a comma goes in once something follows
        // it: two lines give "[a, b]", none gives "[]".
        std::string text = "[";
        for (const auto& line : textsOf(units))
            text += (text.size() > 1 ? ", " : "") + line;
        return text + "]";
    }

    test::ThreeSpaces settings_;
    // Stays null, so an encoder that asks this context for the file's object gets none.
    std::shared_ptr<ObjectElement> fileObject_;
};

// A frame rectangle standing for the parent's "frame" property.
class FrameElement : public PropertyElement {
public:
    FrameElement(NodeRef node, ContextRef context) : PropertyElement("frame", std::move(node), std::move(context)) {}

    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override
    {
        // Supplies the value alone; the keyed base class puts "frame = " in front of it.
        struct Encoder : KeyedPropertyEncoder {
            using KeyedPropertyEncoder::KeyedPropertyEncoder;
            SourceCode encodeValue() override { return SourceCode::CGRect("0", "0", "10", "10"); }
        };
        return std::make_shared<Encoder>(context, shared_from_this(), "frame");
    }
};

// A cell merged into its parent; its line sorts first by text but is written last.
class CellElement : public TransientPropertyElement {
public:
    using TransientPropertyElement::TransientPropertyElement;

    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override
    {
        // The block returns a finished line and ignores the element, so nothing here depends on a
        // key or a value.
        return std::make_shared<BlockPropertyEncoder<>>(context, shared_from_this(), [](const std::shared_ptr<Element>&) {
            return std::vector<CodeUnitPtr>{test::statement("aCellTitle = 1")};
        });
    }
};

// An object reading "hidden", "tag" and "width", with "object", "rect" and "cell" children.
class TestObject : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    // These three lists land in different places of the output: leading units first and in the
    // given order, additional ones sorted among the properties, extra ones at the very end. Set
    // them before encoding.
    std::vector<CodeUnitPtr> leading;
    std::vector<CodeUnitPtr> additional;
    std::vector<CodeUnitPtr> extra;
    bool hasConstructor = false;

    std::string systemClassName() const override { return "UIView"; }
    std::string defaultTypeID() const override { return "View"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override
    {
        const auto& name = attribute.attributeName();
        // The one attribute whose property name differs from its own: "hidden" is written as
        // isHidden, while "tag" and "width" keep their names.
        if (name == "hidden")
            return std::make_shared<BoolProperty>(*this, value, attribute, "isHidden");
        if (name == "tag" || name == "width")
            return std::make_shared<IntProperty>(*this, value, attribute);
        return ObjectElement::propertyForAttribute(attribute, value);
    }

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override
    {
        const auto& name = node->tag().name();
        // Nested objects are of this same class, so a test can build a tree of any depth from
        // "object" tags alone.
        if (name == "object")
            return makeElement<TestObject>(node, context());
        if (name == "rect")
            return makeElement<FrameElement>(node, context());
        if (name == "cell")
            return makeElement<CellElement>(node, context());
        return ObjectElement::elementForNode(node);
    }

    // Defined further down, since it needs the complete encoder class, which in turn uses this
    // one.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;
    std::vector<CodeUnitPtr> leadingCodeUnits() override { return leading; }
    std::vector<CodeUnitPtr> additionalCodeUnits() override { return additional; }
    // Counts the calls without doing any work, so tests can tell whether encoding reached this
    // step and that it did so once.
    void prepareVariable() override { ++preparedVariable; }
    int preparedVariable = 0;
};

// Passes the lists and the flag a test set on its element to the hooks of the object encoder.
class TestEncoder : public ObjectElementEncoder {
public:
    TestEncoder(std::shared_ptr<TestObject> element, GeneratorContext& context)
        : ObjectElementEncoder(std::move(element), context) {}

    std::vector<CodeUnitPtr> extraStatements() override { return elementAs<TestObject>()->extra; }
    std::vector<std::shared_ptr<ConstructorType>> constructors() override
    {
        // Without the flag the list is empty, which the recording context does not log.
        if (!elementAs<TestObject>()->hasConstructor)
            return {};
        return {std::make_shared<ObjectConstructor>(element(), context().settings())};
    }
};

std::shared_ptr<ElementEncoderType> TestObject::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<TestEncoder>(std::static_pointer_cast<TestObject>(shared_from_this()), context);
}

// The test framework builds a fresh fixture for each test, so the recorded calls start empty every
// time.
class ElementEncoderTest : public ::testing::Test {
protected:
    // Children are given as nodes, not elements; they become elements through elementForNode and
    // are fetched afterwards with child().
    std::shared_ptr<TestObject> object(qo::NodeAttributes attributes, std::vector<std::shared_ptr<qo::Node>> children = {})
    {
        return makeElement<TestObject>(tag("object", std::move(attributes), std::move(children)), scope.context);
    }
    template <class T>
    std::shared_ptr<T> child(const TestObject& parent, std::size_t index) const
    {
        // Gives null when the element at this index is of another type, so T must match the tag
        // used in the tree.
        return std::dynamic_pointer_cast<T>(parent.elements().at(index));
    }
    void name(Element& element, const std::string& variable) { element.setVariable(Variable::value(variable)); }
    // Adds to the traits already there; plain assignment would lose the encodable one that most
    // tests rely on.
    void makeRoot(Element& element) { element.setTraits(element.traits() | ElementTraits::isRoot); }
    void clearTraits(Element& element, ElementTraits traits)
    {
        // Changes a copy and sets it back whole, so traits not named in the call are kept.
        auto kept = element.traits();
        kept.remove(traits);
        element.setTraits(kept);
    }

    test::ScopedContext scope;
    RecordingContext context;
};

TEST_F(ElementEncoderTest, ChildrenReachTheContextBeforeTheirParents)
{
    // The tree is r with children a and b, and a1 inside a. The expected order is therefore a1, a,
    // b, r.
    auto root = object({{"id", "r"}, {"tag", "1"}},
                       {tag("object", {{"id", "a"}, {"tag", "2"}}, {tag("object", {{"id", "a1"}, {"tag", "3"}})}),
                        tag("object", {{"id", "b"}, {"tag", "4"}})});
    auto a = child<TestObject>(*root, 0);
    auto a1 = child<TestObject>(*a, 0);
    auto b = child<TestObject>(*root, 1);
    name(*a, "a");
    name(*a1, "a1");
    name(*b, "b");
    a->hasConstructor = true;
    makeRoot(*root);
    // The root hands over its constructor like a does, but no variable follows it, because the
    // root is the generated class itself.
    root->hasConstructor = true;

    root->makeElementEncoder(context)->encode();
    EXPECT_EQ(context.calls, (Lines{"statements [a1.tag = 3]", "variable a1", "statements [a.tag = 2]", "constructors 1",
                                    "variable a", "statements [b.tag = 4]", "variable b", "statements [tag = 1]",
                                    "constructors 1"}));
    EXPECT_EQ(root->preparedVariable, 1);
    // The step is run for the root as well as for the deepest child, once each.
    EXPECT_EQ(a1->preparedVariable, 1);
}

TEST_F(ElementEncoderTest, ChildStatementsAreQualifiedWithTheVariableAndRootStatementsAreNot)
{
    auto root = object({{"id", "r"}, {"hidden", "YES"}}, {tag("object", {{"id", "c"}, {"hidden", "YES"}})});
    auto button = child<TestObject>(*root, 0);
    name(*button, "button");
    makeRoot(*root);

    root->makeElementEncoder(context)->encode();
    ASSERT_EQ(context.statements.size(), 2u);
    EXPECT_EQ(textsOf(context.statements[0]), (Lines{"button.isHidden = true"}));
    EXPECT_EQ(textsOf(context.statements[1]), (Lines{"isHidden = true"}));
    // Putting the variable in front adds two tokens, the name and the dot. The node and attribute
    // identifiers must survive this, as they tie the line to its place in the document.
    const auto& qualified = context.statements[0][0]->identities()[0];
    EXPECT_EQ(tokensOf(qualified->code()),
              (Lines{"button:variableName", ".:symbol", "isHidden:propertyName", "=:symbol", "true:booleanValue"}));
    EXPECT_EQ(qualified->nodeID(), button->nodeID());
    EXPECT_EQ(qualified->attributeID(), "hidden");
}

TEST_F(ElementEncoderTest, ExpressionVariableIsPutInFrontWithItsOwnTokens)
{
    auto view = object({{"id", "v"}, {"hidden", "NO"}});
    // A variable may be an expression instead of a plain name. Its tokens keep their own kinds, so
    // "self" stays a keyword rather than the whole prefix becoming one variable name. The view is
    // not made root, or there would be no prefix.
    view->setVariable(Variable::expression(SourceCode::keyword("self") + SourceCode::dot() + SourceCode::propertyName("view")));
    view->makeElementEncoder(context)->encode();
    ASSERT_EQ(context.statements.size(), 1u);
    const auto& line = context.statements[0][0]->identities()[0]->code();
    EXPECT_EQ(line.string(), "self.view.isHidden = false");
    EXPECT_EQ(tokensOf(line), (Lines{"self:keyword", ".:symbol", "view:propertyName", ".:symbol", "isHidden:propertyName",
                                     "=:symbol", "false:booleanValue"}));
}

TEST_F(ElementEncoderTest, LeadingUnitsComeFirstThenSortedUnitsThenTransientUnits)
{
    // Attributes and children are given in an order that differs from the expected one: width
    // before hidden, and the cell before the rectangle.
    auto root = object({{"id", "r"}, {"width", "5"}, {"hidden", "YES"}}, {tag("cell"), tag("rect")});
    root->leading = {test::statement("zLeading = 1"), test::statement("yLeading = 2")};
    root->additional = {test::statement("alpha = 1")};
    root->extra = {test::statement("aExtra()")};
    makeRoot(*root);

    const auto encoder = root->makeElementEncoder(context);
    encoder->encode();
    ASSERT_EQ(context.statements.size(), 1u);
    // The leading pair stays unsorted, z before y. From alpha to width the lines are sorted by
    // text, whether they come from attributes, a child or the additional list. aCellTitle and
    // aExtra() would sort before alpha, so their place at the end shows that they are added after
    // sorting.
    EXPECT_EQ(textsOf(context.statements[0]),
              (Lines{"zLeading = 1", "yLeading = 2", "alpha = 1", "frame = CGRect(x: 0, y: 0, width: 10, height: 10)",
                     "isHidden = true", "width = 5", "aCellTitle = 1", "aExtra()"}));
}

TEST_F(ElementEncoderTest, UnitsThatCompareEqualKeepTheirOrder)
{
    auto root = object({{"id", "r"}});
    // Both units have the same text and differ just in their identifier, so the comparison cannot
    // tell them apart. A sort that is not stable could swap them.
    auto first = std::make_shared<CodeUnit>(test::statementLine("same = 1", false, "first"));
    auto second = std::make_shared<CodeUnit>(test::statementLine("same = 1", false, "second"));
    root->additional = {test::statement("b = 1"), first, second, test::statement("a = 1")};
    const auto units = ElementEncoder(root, context).propertyStatements();
    ASSERT_EQ(textsOf(units), (Lines{"a = 1", "b = 1", "same = 1", "same = 1"}));
    // Compares pointers, since the texts are equal either way.
    EXPECT_EQ(units[2], first);
    EXPECT_EQ(units[3], second);
}

TEST_F(ElementEncoderTest, ElementWithoutEncodableTraitProducesNothingNorDoItsChildren)
{
    auto root = object({{"id", "r"}, {"tag", "1"}}, {tag("object", {{"id", "c"}, {"tag", "2"}})});
    root->hasConstructor = true;
    // Both traits have to go: with definesVariable left in place the object would still be
    // declared, as the next test shows.
    clearTraits(*root, ElementTraits::isEncodableElement | ElementTraits::definesVariable);
    root->makeElementEncoder(context)->encode();
    // The child keeps its own traits, yet its tag is not written either: the walk stops at the
    // parent.
    EXPECT_TRUE(context.calls.empty());
    EXPECT_EQ(root->preparedVariable, 0);
}

TEST_F(ElementEncoderTest, ObjectWithoutEncodableTraitIsStillDeclared)
{
    auto root = object({{"id", "r"}, {"tag", "1"}});
    // The object is not a root and still defines a variable, so its declaration comes through
    // while its tag statement does not.
    name(*root, "holder");
    clearTraits(*root, ElementTraits::isEncodableElement);
    root->makeElementEncoder(context)->encode();
    EXPECT_EQ(context.calls, (Lines{"variable holder"}));
}

TEST_F(ElementEncoderTest, ElementWithoutStatementsStillHandsOverOneEmptyList)
{
    auto root = object({{"id", "r"}});
    makeRoot(*root);
    root->makeElementEncoder(context)->encode();
    // A context must accept an empty list of statements, since encoding does not filter it out.
    EXPECT_EQ(context.calls, (Lines{"statements []"}));
}

TEST_F(ElementEncoderTest, OnlyChildObjectsThatDefineAVariableAreDeclaredWithTheirAccessLevel)
{
    auto root = object({{"id", "r"}}, {tag("object", {{"id", "a"}}), tag("object", {{"id", "b"}})});
    auto a = child<TestObject>(*root, 0);
    auto b = child<TestObject>(*root, 1);
    name(*a, "a");
    a->setAccessLevel(AccessLevel::internal);
    // The second child is still encoded; it just gets no declaration.
    clearTraits(*b, ElementTraits::definesVariable);
    makeRoot(*root);

    root->makeElementEncoder(context)->encode();
    // One variable for three objects: the second child lost the trait, and the root is not
    // declared.
    ASSERT_EQ(context.variables.size(), 1u);
    EXPECT_EQ(context.variables[0]->element(), a);
    EXPECT_EQ(context.variables[0]->accessLevel(), AccessLevel::internal);
}

TEST_F(ElementEncoderTest, StatementGroupsGatherChildrenFirstAndHandNothingOver)
{
    // Three objects, but the one with id "e" has nothing to write and so must not leave an empty
    // group behind.
    auto root = object({{"id", "r"}, {"tag", "1"}}, {tag("object", {{"id", "c"}, {"tag", "2"}}), tag("object", {{"id", "e"}})});
    name(*child<TestObject>(*root, 0), "label");
    name(*root, "view");
    root->extra = {test::statement("ignored()")};
    root->hasConstructor = true;
    // The gathering form does not look at the encodable trait of the element it is asked.
    clearTraits(*root, ElementTraits::isEncodableElement);

    // Asks the encoder for the groups instead of calling encode(), so the results come back as a
    // return value.
    const auto groups = TestEncoder(root, context).statementGroups();
    ASSERT_EQ(groups.size(), 2u) << "a child without statements gives no group";
    EXPECT_EQ(textsOf(groups[0].statements()), (Lines{"label.tag = 2"}));
    // Neither the extra statement nor the constructor set above shows up: this form gathers
    // property statements alone. The root trait was not set, so the line carries the "view"
    // prefix.
    EXPECT_EQ(textsOf(groups[1].statements()), (Lines{"view.tag = 1"}));
    EXPECT_TRUE(groups[1].conditions().empty());
    EXPECT_TRUE(context.calls.empty());
    // Gathering prepares the variable too, although nothing is handed over.
    EXPECT_EQ(root->preparedVariable, 1);
}

TEST_F(ElementEncoderTest, BaseElementEncoderHandsOverNoConstructorsAndNoVariable)
{
    auto root = object({{"id", "r"}, {"tag", "1"}});
    name(*root, "view");
    // Built directly, because makeElementEncoder would return the derived encoder. The element is
    // named and not a root, so an object encoder would declare it here; the base class does not.
    ElementEncoder encoder(root, context);
    EXPECT_TRUE(encoder.extraStatements().empty());
    EXPECT_TRUE(encoder.constructors().empty());
    encoder.encode();
    EXPECT_EQ(context.calls, (Lines{"statements [view.tag = 1]"}));
}

// Through the file context: the parent's group is written above its children's, the children are
// declared under the names the file gave them, the generated class is not.
TEST_F(ElementEncoderTest, FileContextWritesTheParentAboveTheChildrenItDeclares)
{
    auto root = object({{"id", "r"}, {"tag", "1"}},
                       {tag("object", {{"id", "a"}, {"hidden", "YES"}}), tag("object", {{"id", "b"}, {"tag", "2"}})});
    root->hasConstructor = true;
    UnitGeneratorContext file(root, EncodingSettings("A", "C", "Project", Date(0), "en_GB", "Europe/London"));
    makeRoot(*root);
    // Preparation comes before encoding, because the children's lines are written with the names
    // given to them by the file.
    root->prepare(file);
    root->makeElementEncoder(file)->encode();

    const auto methods = file.methodTemplates();
    const auto setupUI = std::find_if(methods.begin(), methods.end(), [](const auto& m) { return m.name() == "setupUI"; });
    ASSERT_NE(setupUI, methods.end());
    // Stops the test here if the count is off, before the groups are read by index.
    ASSERT_EQ(setupUI->middle().size(), 3u);
    // The groups arrive as first child, second child, root, and stand here in reverse: root,
    // second child, first child. The root's line has no prefix.
    EXPECT_EQ(textsOf(setupUI->middle()[0].statements()), (Lines{"tag = 1"}));
    EXPECT_EQ(textsOf(setupUI->middle()[1].statements()), (Lines{"view3.tag = 2"}));
    EXPECT_EQ(textsOf(setupUI->middle()[2].statements()), (Lines{"view2.isHidden = true"}));
    ASSERT_EQ(file.variables().size(), 2u);
    // The generated class registers too, and takes the first name.
    EXPECT_EQ(file.variables()[0]->element()->variable().text(), "view2");
    EXPECT_EQ(file.variables()[1]->element()->variable().text(), "view3");
    EXPECT_EQ(file.constructors().size(), 1u);
}

}  // namespace
}  // namespace ondrix
