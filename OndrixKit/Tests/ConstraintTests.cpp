/*
 * Follows one layout constraint from a tag with text attributes to Swift code. ConstraintFixture
 * builds a ConstraintElement from a tag, and the first tests read what parsing left on it: typed
 * fields, a normalised multiplier, a resolved kind and recorded errors. The later tests hand such
 * an element to ConstraintEncoder, where the kind decides between a call on an anchor and a call
 * of an initializer. Both groups meet in the errors: an element without an id or with an
 * unreadable attribute is still built, but encodes to empty code. Table tests that need an element
 * build a new fixture for each case.
 */
#include "Support/ModelTestSupport.h"
#include "Support/TokenInvariant.h"
#include "Support/ValuePropertyTestSupport.h"

#include "OndrixKit/Parsing/Elements/Constraints/ConstraintElement.h"
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintEncoder.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::tag;
using A = ConstraintElementAttribute;
using K = ConstraintElementKind;

// Each token as kind(text), symbols as their text, separated by spaces.
std::string tokenSummary(const SourceCode& code)
{
    std::string summary;
    // The text at index i belongs to the token at index i, so one index walks both lists. The loop
    // ends with the shorter list, so a difference in length shows up as a summary that stops early
    // and not as a read past the end.
    const auto texts = code.substrings();
    for (std::size_t i = 0; i < code.tokens().size() && i < texts.size(); ++i) {
        if (!summary.empty())
            summary += " ";
        const auto& token = code.tokens()[i];
        // The cast gives null for a token that is not a SwiftToken, and such a token is printed as
        // bare text. `A.widthAnchor` thus becomes "variableName(A) . propertyName(widthAnchor)",
        // which tells apart two codes that read the same but differ in the kinds of their tokens.
        if (auto swift = std::dynamic_pointer_cast<const qo::SwiftToken>(token))
            summary += std::string(qo::SwiftTokenTraits::name(swift->id())) + "(" + texts[i] + ")";
        else
            summary += texts[i];
    }
    return summary;
}

struct ConstraintFixture {
    // Must stay above the element: members are initialised in the order of their declaration, and
    // the element's initialiser reads scope.context. Destruction runs the other way round, so the
    // scope also outlives the fixture's own hold on the element.
    test::ScopedContext scope;
    std::shared_ptr<ConstraintElement> element;

    // Both arguments are taken by value and moved on into the tag, so a test that passes a named
    // map keeps its own map unchanged.
    explicit ConstraintFixture(qo::NodeAttributes attributes, std::vector<std::shared_ptr<qo::Node>> children = {})
        : element(makeElement<ConstraintElement>(tag("constraint", std::move(attributes), std::move(children)),
                                                 scope.context))
    {
    }

    // Each call makes its own context and encoder, so the element is all that two calls on one
    // fixture have in common. The test that encodes twice relies on this. Without an argument no
    // replacement code is given, and items appear under their identifiers.
    SourceIdentityPtr encode(ConstraintEncoder::Items items = {}) const
    {
        test::ValueEncodingContext context;
        ConstraintEncoder encoder(element);
        encoder.setItems(std::move(items));
        return encoder.encode(context);
    }
};

// Every attribute of this tag is valid, so each accessor can be checked without errors getting in
// the way. "lessThanOrEqual" has to arrive as an enum value, "8" as a number and "YES" as a flag,
// while the items and the priority are compared as text.
TEST(ConstraintElement, ReadsItsAttributesIntoTypedFields)
{
    ConstraintFixture fixture({{"firstItem", "A"}, {"firstAttribute", "top"}, {"relation", "lessThanOrEqual"},
                               {"secondItem", "B"}, {"secondAttribute", "bottomMargin"}, {"constant", "8"},
                               {"priority", "750"}, {"identifier", "gap"}, {"placeholder", "YES"},
                               {"symbolic", "YES"}, {"id", "c1"}});
    const auto& element = *fixture.element;
    EXPECT_EQ(element.firstItem()->value(), "A");
    EXPECT_EQ(element.secondItem()->value(), "B");
    EXPECT_EQ(element.firstAttribute(), A::top);
    EXPECT_EQ(element.secondAttribute(), A::bottomMargin);
    EXPECT_EQ(element.relation(), ConstraintElementRelation::lessThanOrEqual);
    EXPECT_EQ(element.constant()->floatValue(), 8.0f);
    EXPECT_EQ(element.priority()->value(), "750");
    EXPECT_EQ(element.identifier()->value(), "gap");
    EXPECT_TRUE(element.placeholder()->boolValue());
    // The raw text stays available beside the parsed enum value, so reading an attribute into a
    // type does not consume its property.
    EXPECT_EQ(element.firstAttributeProperty()->value(), "top");
    EXPECT_EQ(element.relationProperty()->value(), "lessThanOrEqual");
    // Stored properties stay in the element's list; "symbolic" is kept there too and is never written.
    EXPECT_EQ(element.properties().size(), 11u);
    // The strict comparison proves only that at least one property is held back from writing; it
    // does not say which one.
    EXPECT_TRUE(element.encodableProperties().size() < element.properties().size());
    EXPECT_EQ(element.superClass(), "NSLayoutConstraint");
    EXPECT_EQ(element.typeID(), "LayoutConstraint");
    EXPECT_FALSE(element.hasErrors());
}

TEST(ConstraintElement, NormalisesMultiplierAndRelation)
{
    struct Case {
        qo::NodeAttributes extra;
        std::optional<std::string> multiplier;
        // An empty optional here expects the element to report no relation at all. The element
        // does not fill in a default; the encoder does, writing equalTo or .equal when the
        // attribute is absent. The multiplier follows the same rule, with 1 written by the
        // initializer form.
        std::optional<ConstraintElementRelation> relation;
    };
    // A ratio becomes a division with spaces, "16:9" giving "16 / 9", and is not reduced, so "2:1"
    // stays "2 / 1". Only a value that is "1:1" as a whole collapses to "1". Replacing that text
    // anywhere in the value would turn "21:15" into "215". For the relation, case counts:
    // "GreaterThanOrEqual" matches no known value and falls back to equal.
    const std::vector<Case> cases = {
        {{{"multiplier", "1:1"}}, "1", std::nullopt},
        {{{"multiplier", "16:9"}}, "16 / 9", std::nullopt},
        {{{"multiplier", "2:1"}}, "2 / 1", std::nullopt},
        {{{"multiplier", "0.5"}}, "0.5", std::nullopt},
        // A "1:1" inside a longer ratio is part of its numbers.
        {{{"multiplier", "21:15"}}, "21 / 15", std::nullopt},
        {{{"multiplier", "1:10"}}, "1 / 10", std::nullopt},
        {{{"relation", "greaterThanOrEqual"}}, std::nullopt, ConstraintElementRelation::greaterThanOrEqual},
        {{{"relation", "lessThanOrEqual"}}, std::nullopt, ConstraintElementRelation::lessThanOrEqual},
        {{{"relation", "equal"}}, std::nullopt, ConstraintElementRelation::equal},
        {{{"relation", "GreaterThanOrEqual"}}, std::nullopt, ConstraintElementRelation::equal},
    };
    for (const auto& c : cases) {
        // The first attribute and the id are present in every case, so neither can be reported as
        // missing and only the extra attribute varies.
        qo::NodeAttributes attributes{{"firstAttribute", "width"}, {"id", "c"}};
        for (const auto& [name, value] : c.extra)
            attributes.set(name, value);
        ConstraintFixture fixture(attributes);
        EXPECT_EQ(fixture.element->multiplier(), c.multiplier);
        EXPECT_EQ(fixture.element->relation(), c.relation);
    }
}

// A custom class wins over the other shapes: width with constant 4 alone would be a
// SimpleDimension, but with "MyConstraint" it is a CustomType. Otherwise a width or height with
// nothing on the other side is a SimpleDimension, two sizes with a second item are a Dimension,
// and two edges or baselines with a second item are Anchored.
TEST(ConstraintElement, ResolvesItsKind)
{
    struct Case {
        qo::NodeAttributes attributes;
        std::optional<ConstraintElementKind> kind;
    };
    // Generic takes what the narrower kinds cannot express. Anchors of edges accept no multiplier,
    // so a leading pair with "2" lands there, as do a width with a multiplier but no second item
    // and a width whose second attribute is absent or misspelt as "Width". The older name
    // "baseline" is read as lastBaseline. Only a first attribute that is absent or unreadable
    // leaves no kind; a second attribute alone is not enough.
    const std::vector<Case> cases = {
        {{{"firstAttribute", "width"}, {"constant", "120"}}, K::SimpleDimension{A::width, "120"}},
        {{{"firstAttribute", "height"}}, K::SimpleDimension{A::height, std::nullopt}},
        {{{"firstAttribute", "leading"}}, K::Generic{A::leading}},
        {{{"firstAttribute", "height"}, {"secondItem", "A"}, {"secondAttribute", "width"}, {"multiplier", "16:9"}},
         K::Dimension{A::height, A::width, "A", "16 / 9"}},
        {{{"firstAttribute", "leading"}, {"secondItem", "B"}, {"secondAttribute", "leadingMargin"}},
         K::Anchored{A::leading, A::leadingMargin, "B"}},
        {{{"firstAttribute", "leading"}, {"secondItem", "B"}, {"secondAttribute", "leading"}, {"multiplier", "2"}},
         K::Generic{A::leading}},
        {{{"firstAttribute", "width"}, {"secondItem", "B"}}, K::Generic{A::width}},
        {{{"firstAttribute", "width"}, {"multiplier", "2"}}, K::Generic{A::width}},
        {{{"firstAttribute", "width"}, {"secondItem", "B"}, {"secondAttribute", "Width"}}, K::Generic{A::width}},
        {{{"firstAttribute", "baseline"}, {"secondItem", "B"}, {"secondAttribute", "firstBaseline"}},
         K::Anchored{A::lastBaseline, A::firstBaseline, "B"}},
        {{{"firstAttribute", "width"}, {"customClass", "MyConstraint"}, {"constant", "4"}},
         K::CustomType{"MyConstraint", A::width}},
        {{{"firstAttribute", "Leading"}}, std::nullopt},
        {{{"secondAttribute", "leading"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto attributes = c.attributes;
        attributes.set("id", "c");
        ConstraintFixture fixture(attributes);
        EXPECT_EQ(fixture.element->kind(), c.kind) << fixture.element->node()->attributes().size();
    }
    // Both values use the top attribute, so the answer depends on the kind alone. A custom class
    // is written through its initializer and therefore does not count as anchor based.
    EXPECT_TRUE(K(K::Anchored{A::top, A::top, "B"}).isAnchorBased());
    EXPECT_FALSE(K(K::CustomType{"C", A::top}).isAnchorBased());
}

// An error and a missing kind are separate outcomes. A missing id or an unreadable second
// attribute is recorded while the kind still resolves; a missing or unreadable first attribute
// costs the element its kind as well.
TEST(ConstraintElement, RecordsWhatItCannotRead)
{
    struct Case {
        qo::NodeAttributes attributes;
        std::vector<std::string> messages;
        // Compared exactly with what each error reports as its line, so these numbers have to
        // follow when that value changes. Both unexpected-value cases share 203, whichever
        // attribute was wrong.
        std::vector<int> lines;
        bool hasKind;
    };
    const std::vector<Case> cases = {
        {{{"firstAttribute", "width"}}, {"Missed key \"id\" for \"ConstraintElement\"."}, {40}, true},
        {{{"id", "c"}}, {"Missed key \"firstAttribute\" for \"ConstraintElement\"."}, {46}, false},
        {{{"id", "c"}, {"firstAttribute", "Leading"}},
         {"Unexpected value \"Leading\" for key \"firstAttribute\"."}, {203}, false},
        {{{"id", "c"}, {"firstAttribute", "top"}, {"secondItem", "B"}, {"secondAttribute", "middle"}},
         {"Unexpected value \"middle\" for key \"secondAttribute\"."}, {203}, true},
    };
    for (const auto& c : cases) {
        ConstraintFixture fixture(c.attributes);
        std::vector<std::string> messages;
        std::vector<int> lines;
        // Messages and lines are gathered into lists and compared whole, so an additional error or
        // a different order fails the case too.
        for (const auto& error : fixture.element->processingErrors()) {
            messages.push_back(error.kind().message());
            lines.push_back(error.line());
            EXPECT_EQ(error.type(), "ConstraintElement");
        }
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(fixture.element->kind().has_value(), c.hasKind);
    }
}

// Of the three children, the runtime attributes and the variation are kept as elements. The color
// is left out of that list and gives the single error, so a foreign child does not cost the
// element its valid ones.
TEST(ConstraintElement, AcceptsRuntimeAttributesAndVariationsAndReportsOtherChildren)
{
    ConstraintFixture fixture({{"firstAttribute", "width"}, {"id", "c"}},
                              {tag("userDefinedRuntimeAttributes", {}, {tag("userDefinedRuntimeAttribute")}),
                               tag("variation", {{"key", "heightClass=compact"}}), tag("color")});
    ASSERT_EQ(fixture.element->processingErrors().size(), 1u);
    // The error is recognised by its index, so the expected 8 must be adapted if the numbering of
    // the kinds changes.
    EXPECT_EQ(fixture.element->processingErrors().front().kind().index(), 8u);  // unknownElements
    EXPECT_EQ(fixture.element->elements().size(), 2u);
}

// A margin attribute uses the anchor of its plain counterpart, reached through layoutMarginsGuide:
// leftMargin gives "layoutMarginsGuide.leftAnchor" where left gives "leftAnchor". An attribute
// added to the enum needs its own row here, as the table is written by hand.
TEST(ConstraintElement, AnchorCodeOfEveryAttribute)
{
    struct Case {
        A attribute;
        std::string text;
    };
    const std::vector<Case> cases = {
        {A::left, "leftAnchor"},
        {A::right, "rightAnchor"},
        {A::leading, "leadingAnchor"},
        {A::trailing, "trailingAnchor"},
        {A::top, "topAnchor"},
        {A::bottom, "bottomAnchor"},
        {A::width, "widthAnchor"},
        {A::height, "heightAnchor"},
        {A::centerX, "centerXAnchor"},
        {A::centerY, "centerYAnchor"},
        {A::lastBaseline, "lastBaselineAnchor"},
        {A::firstBaseline, "firstBaselineAnchor"},
        {A::leftMargin, "layoutMarginsGuide.leftAnchor"},
        {A::rightMargin, "layoutMarginsGuide.rightAnchor"},
        {A::leadingMargin, "layoutMarginsGuide.leadingAnchor"},
        {A::trailingMargin, "layoutMarginsGuide.trailingAnchor"},
        {A::topMargin, "layoutMarginsGuide.topAnchor"},
        {A::bottomMargin, "layoutMarginsGuide.bottomAnchor"},
        {A::centerXWithinMargins, "layoutMarginsGuide.centerXAnchor"},
        {A::centerYWithinMargins, "layoutMarginsGuide.centerYAnchor"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConstraintElement::anchorCode(c.attribute).string(), c.text);
        // Converting to raw text and back must return the same attribute, which fails if two
        // attributes share a text or one direction lacks an entry.
        EXPECT_EQ(constraintElementAttributeFromRawValue(rawValue(c.attribute)), c.attribute);
    }
    // The guide and the anchor have to be two property tokens with a dot between them. A single
    // token holding the whole path would pass the text check above.
    EXPECT_EQ(tokenSummary(ConstraintElement::anchorCode(A::centerYWithinMargins)),
              "propertyName(layoutMarginsGuide) . propertyName(centerYAnchor)");
    // The plain conversion knows no "baseline", although an element with that first attribute
    // resolves to lastBaseline. The alias therefore belongs to the element's reading and must not
    // be expected from this function.
    EXPECT_EQ(constraintElementAttributeFromRawValue("baseline"), std::nullopt);
}

// The one-constraint shapes, with the items still named by their identifiers.
// Items are named by their identifiers unless code is given for them, which stands where the identifier would;
// an anchor's receiver `self` goes with its dot, where the initializer keeps it; the owner receives a
// constraint without a first item.
TEST(ConstraintEncoder, WritesEachShape)
{
    // The replacement codes differ in token kind as well as in text, so the summaries can show
    // that the given code was inserted as it is and not rebuilt as a variable name.
    const auto self = SourceCode::keyword("self");
    const auto label = SourceCode::variableName("label");
    const auto guide = SourceCode::propertyName("safeAreaLayoutGuide");
    const auto box = SourceCode::variableName("box");
    struct Case {
        std::string name;
        qo::NodeAttributes attributes;
        std::string text;
        // When left empty, only the text of the code is compared and the token summary is skipped.
        std::string tokens = {};
        // The three places hold the code for the first item, the second item and the owner, in
        // that order. An empty place falls back: to the identifier for an item, and for the owner
        // to a bare anchor or, in an initializer, to self.
        ConstraintEncoder::Items items = {};
    };
    // The shapes treat a constant differently. A size always writes one, using 0 if absent and
    // keeping "0.0" as written. An anchored call omits an absent constant but turns "0.0" into 0.
    // The initializer form writes every argument: an absent constant becomes 0, an absent
    // multiplier 1, an absent second item nil and an absent second attribute .notAnAttribute.
    // Dropping `self` is possible only where it is a receiver, so `self.topAnchor` shortens to
    // `topAnchor`, while `item: self` has to stay because an argument needs a value.
    const std::vector<Case> cases = {
        {"size",
         {{"firstAttribute", "height"}, {"constant", "44"}},
         "heightAnchor.constraint(equalToConstant: 44)",
         "propertyName(heightAnchor) . keyword(constraint) ( argumentLabel(equalToConstant) : numericValue(44) )"},
        {"size without constant", {{"firstAttribute", "width"}}, "widthAnchor.constraint(equalToConstant: 0)"},
        {"size keeps 0.0", {{"firstAttribute", "width"}, {"constant", "0.0"}},
         "widthAnchor.constraint(equalToConstant: 0.0)"},
        {"size less", {{"firstItem", "A"}, {"firstAttribute", "width"}, {"relation", "lessThanOrEqual"}, {"constant", "10"}},
         "A.widthAnchor.constraint(lessThanOrEqualToConstant: 10)"},
        {"size greater", {{"firstAttribute", "height"}, {"relation", "greaterThanOrEqual"}, {"constant", "1.5"}},
         "heightAnchor.constraint(greaterThanOrEqualToConstant: 1.5)"},
        {"anchored",
         {{"firstItem", "A"}, {"firstAttribute", "leading"}, {"secondItem", "B"}, {"secondAttribute", "leadingMargin"},
          {"constant", "8"}},
         "A.leadingAnchor.constraint(equalTo: B.layoutMarginsGuide.leadingAnchor, constant: 8)",
         "variableName(A) . propertyName(leadingAnchor) . keyword(constraint) ( argumentLabel(equalTo) : "
         "variableName(B) . propertyName(layoutMarginsGuide) . propertyName(leadingAnchor) , keyword(constant) : "
         "numericValue(8) )"},
        {"anchored 0.0", {{"firstAttribute", "top"}, {"secondItem", "B"}, {"secondAttribute", "top"}, {"constant", "0.0"}},
         "topAnchor.constraint(equalTo: B.topAnchor, constant: 0)"},
        {"anchored without constant", {{"firstAttribute", "top"}, {"secondItem", "B"}, {"secondAttribute", "bottom"}},
         "topAnchor.constraint(equalTo: B.bottomAnchor)"},
        {"anchored margin first",
         {{"firstItem", "A"}, {"firstAttribute", "trailingMargin"}, {"relation", "greaterThanOrEqual"},
          {"secondItem", "B"}, {"secondAttribute", "trailing"}},
         "A.layoutMarginsGuide.trailingAnchor.constraint(greaterThanOrEqualTo: B.trailingAnchor)"},
        {"anchored less", {{"firstAttribute", "bottom"}, {"relation", "lessThanOrEqual"}, {"secondItem", "B"},
                           {"secondAttribute", "bottom"}, {"constant", "-20"}},
         "bottomAnchor.constraint(lessThanOrEqualTo: B.bottomAnchor, constant: -20)"},
        {"dimension",
         {{"firstItem", "A"}, {"firstAttribute", "width"}, {"secondItem", "A"}, {"secondAttribute", "height"},
          {"multiplier", "16:9"}},
         "A.widthAnchor.constraint(equalTo: A.heightAnchor, multiplier: 16 / 9)",
         "variableName(A) . propertyName(widthAnchor) . keyword(constraint) ( argumentLabel(equalTo) : "
         "variableName(A) . propertyName(heightAnchor) , keyword(multiplier) : numericValue(16 / 9) )"},
        {"dimension with constant",
         {{"firstAttribute", "height"}, {"secondItem", "B"}, {"secondAttribute", "height"}, {"multiplier", "0.5"},
          {"constant", "0.0"}},
         "heightAnchor.constraint(equalTo: B.heightAnchor, multiplier: 0.5, constant: 0)"},
        {"generic",
         {{"firstItem", "A"}, {"firstAttribute", "centerX"}, {"secondItem", "B"}, {"secondAttribute", "centerX"},
          {"multiplier", "0.5"}},
         "NSLayoutConstraint(item: A, attribute: .centerX, relatedBy: .equal, toItem: B, attribute: .centerX, "
         "multiplier: 0.5, constant: 0)",
         "systemClassName(NSLayoutConstraint) ( argumentLabel(item) : variableName(A) , argumentLabel(attribute) : "
         "enumerationValue(.centerX) , argumentLabel(relatedBy) : enumerationValue(.equal) , argumentLabel(toItem) : "
         "variableName(B) , argumentLabel(attribute) : enumerationValue(.centerX) , argumentLabel(multiplier) : "
         "numericValue(0.5) , argumentLabel(constant) : numericValue(0) )"},
        {"generic self and nil", {{"firstAttribute", "leadingMargin"}, {"relation", "lessThanOrEqual"}, {"constant", "0.0"}},
         "NSLayoutConstraint(item: self, attribute: .leadingMargin, relatedBy: .lessThanOrEqual, toItem: nil, "
         "attribute: .notAnAttribute, multiplier: 1, constant: 0)",
         "systemClassName(NSLayoutConstraint) ( argumentLabel(item) : keyword(self) , argumentLabel(attribute) : "
         "enumerationValue(.leadingMargin) , argumentLabel(relatedBy) : enumerationValue(.lessThanOrEqual) , "
         "argumentLabel(toItem) : keyword(nil) , argumentLabel(attribute) : enumerationValue(.notAnAttribute) , "
         "argumentLabel(multiplier) : numericValue(1) , argumentLabel(constant) : numericValue(0) )"},
        {"generic greater", {{"firstItem", "A"}, {"firstAttribute", "centerYWithinMargins"},
                             {"relation", "greaterThanOrEqual"}, {"secondItem", "B"}, {"constant", "3"}},
         "NSLayoutConstraint(item: A, attribute: .centerYWithinMargins, relatedBy: .greaterThanOrEqual, toItem: B, "
         "attribute: .notAnAttribute, multiplier: 1, constant: 3)"},
        {"custom class",
         {{"firstItem", "A"}, {"firstAttribute", "width"}, {"constant", "20"}, {"customClass", "SpringConstraint"}},
         "SpringConstraint(item: A, attribute: .width, relatedBy: .equal, toItem: nil, attribute: .notAnAttribute, "
         "multiplier: 1, constant: 20)",
         "className(SpringConstraint) ( argumentLabel(item) : variableName(A) , argumentLabel(attribute) : "
         "enumerationValue(.width) , argumentLabel(relatedBy) : enumerationValue(.equal) , argumentLabel(toItem) : "
         "keyword(nil) , argumentLabel(attribute) : enumerationValue(.notAnAttribute) , argumentLabel(multiplier) : "
         "numericValue(1) , argumentLabel(constant) : numericValue(20) )"},
        {"receiver self",
         {{"firstItem", "A"}, {"firstAttribute", "leading"}, {"secondItem", "B"}, {"secondAttribute", "leading"},
          {"constant", "8"}},
         "leadingAnchor.constraint(equalTo: safeAreaLayoutGuide.leadingAnchor, constant: 8)",
         "propertyName(leadingAnchor) . keyword(constraint) ( argumentLabel(equalTo) : "
         "propertyName(safeAreaLayoutGuide) . propertyName(leadingAnchor) , keyword(constant) : numericValue(8) )",
         {self, guide, std::nullopt}},
        {"second self", {{"firstItem", "A"}, {"firstAttribute", "top"}, {"secondItem", "B"}, {"secondAttribute", "top"}},
         "label.topAnchor.constraint(equalTo: topAnchor)", "", {label, self, std::nullopt}},
        {"one given", {{"firstItem", "A"}, {"firstAttribute", "width"}, {"secondItem", "B"}, {"secondAttribute", "height"},
                       {"multiplier", "2"}},
         "A.widthAnchor.constraint(equalTo: label.heightAnchor, multiplier: 2)", "", {std::nullopt, label, std::nullopt}},
        {"owner", {{"firstAttribute", "top"}, {"secondItem", "B"}, {"secondAttribute", "bottom"}},
         "box.topAnchor.constraint(equalTo: label.bottomAnchor)",
         "variableName(box) . propertyName(topAnchor) . keyword(constraint) ( argumentLabel(equalTo) : "
         "variableName(label) . propertyName(bottomAnchor) )",
         {std::nullopt, label, box}},
        {"owner of a size", {{"firstAttribute", "height"}, {"constant", "44"}},
         "box.heightAnchor.constraint(equalToConstant: 44)", "", {std::nullopt, std::nullopt, box}},
        {"initializer keeps self",
         {{"firstItem", "A"}, {"firstAttribute", "centerX"}, {"secondItem", "B"}, {"secondAttribute", "centerX"},
          {"multiplier", "0.5"}},
         "NSLayoutConstraint(item: self, attribute: .centerX, relatedBy: .equal, toItem: label, attribute: .centerX, "
         "multiplier: 0.5, constant: 0)",
         "", {self, label, std::nullopt}},
        {"initializer owner", {{"firstAttribute", "leadingMargin"}, {"constant", "0.0"}},
         "NSLayoutConstraint(item: box, attribute: .leadingMargin, relatedBy: .equal, toItem: nil, "
         "attribute: .notAnAttribute, multiplier: 1, constant: 0)",
         "", {std::nullopt, std::nullopt, box}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto attributes = c.attributes;
        // Without an id the element would carry an error and the encoder would return empty code,
        // so the id is added to every case here.
        attributes.set("id", "c1");
        ConstraintFixture fixture(attributes);
        const auto identity = fixture.encode(c.items);
        EXPECT_EQ(identity->code().string(), c.text);
        EXPECT_TRUE(testing::tokensAreWellFormed(identity->code()));
        if (!c.tokens.empty()) {
            EXPECT_EQ(tokenSummary(identity->code()), c.tokens);
        }
        // The result points back to the constraint's node as a whole and names no single
        // attribute, since the code is put together from several of them.
        EXPECT_EQ(identity->nodeID(), fixture.element->nodeID());
        EXPECT_EQ(identity->attributeID(), std::nullopt);
        EXPECT_FALSE(identity->hasErrors());
    }
}

// One problem anywhere in the constraint discards all of its code, including parts that could be
// written. An unknown attribute such as "colour" is enough, even though the width beside it is
// valid.
TEST(ConstraintEncoder, ConstraintsWithProblemsGiveEmptyCodeMarkedWithErrors)
{
    struct Case {
        std::string name;
        qo::NodeAttributes attributes;
        bool hasErrors;
    };
    // A text pasted in unchecked would alter the program: constant "4); exit(0" would give
    // `widthAnchor.constraint(equalToConstant: 4); exit(0)`, which is two statements. A ratio is
    // checked on both sides of its colon, so "2:x" fails although it starts with a number.
    const std::vector<Case> cases = {
        {"no id", {{"firstAttribute", "width"}, {"constant", "4"}}, true},
        {"no first attribute", {{"id", "c"}, {"constant", "4"}}, true},
        {"unknown first attribute", {{"id", "c"}, {"firstAttribute", "Leading"}}, true},
        {"unknown second attribute", {{"id", "c"}, {"firstAttribute", "top"}, {"secondItem", "B"}, {"secondAttribute", "x"}},
         true},
        {"unknown attribute", {{"id", "c"}, {"firstAttribute", "width"}, {"colour", "red"}}, true},
        {"placeholder not a flag", {{"id", "c"}, {"firstAttribute", "width"}, {"placeholder", "maybe"}}, true},
        // Texts that would be written as numbers must be numbers, or they would become code.
        {"constant not a number", {{"id", "c"}, {"firstAttribute", "width"}, {"constant", "4); exit(0"}}, true},
        {"multiplier not a number",
         {{"id", "c"}, {"firstAttribute", "width"}, {"secondItem", "B"}, {"secondAttribute", "width"},
          {"multiplier", "2:x"}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConstraintFixture fixture(c.attributes);
        const auto identity = fixture.encode();
        EXPECT_TRUE(identity->code().isEmpty());
        // Checked apart from the text, because tokens left over without text would still make the
        // code count as more than empty.
        EXPECT_TRUE(identity->code().tokens().empty());
        EXPECT_EQ(identity->hasErrors(), c.hasErrors);
    }
}

// Encoding twice must not double the error. The two calls share no context and no encoder, so the
// record lives on the element's property, and that is where the repetition has to be caught.
TEST(ConstraintEncoder, RecordsATextThatIsNotANumberOnItsPropertyOnce)
{
    ConstraintFixture fixture({{"id", "c"}, {"firstAttribute", "width"}, {"constant", "4); exit(0"}});
    fixture.encode();
    fixture.encode();
    const auto errors = fixture.element->allEncodingErrors();
    ASSERT_EQ(errors.size(), 1u);
    // The error names the attribute, so it can be traced to the constant and not just to the
    // constraint.
    EXPECT_EQ(errors.front().attributeID(), "constant");
    EXPECT_EQ(errors.front().kind().message(), "Unable to encode \"FloatProperty\" from value: \"4); exit(0\".");
}

}  // namespace
}  // namespace ondrix
