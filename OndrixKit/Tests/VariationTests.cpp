/*
 * Follows a variation from its key string to generated Swift. Variation::variations splits a key
 * into variations and errors, and groupConditions merges the conditions of those variations.
 * ViewVariationElement reads key, flags, colours and masks from a tag, and its encoder places the
 * resulting statements under the merged conditions. The tests go through these stages in that
 * order and end with a whole .xib passed to generateFiles, where the conditions become if blocks
 * inside traitCollectionDidChange.
 */
#include "Support/GenerationTestSupport.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Generation/Context/UnitGeneratorContext.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Variations/ViewVariationElement.h"
#include "OndrixKit/Parsing/Encoding/Context/StatementsGroup.h"
#include "OndrixKit/Parsing/Encoding/Encoders/ElementEncoderType.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::tag;
using Error = Variation::Error;
using Kind = Variation::Kind;

// Each variation as "<trait condition>", each error as its description.
struct Read {
    std::vector<std::string> conditions;
    std::vector<std::string> errors;
    // Memberwise, so the order inside both lists counts. How good and bad parts alternate in the
    // key is not visible here, since they land in separate lists.
    friend bool operator==(const Read&, const Read&) = default;
};

// Flattens the parse result into strings, which lets the table below state expectations as
// literals and makes a failed comparison readable.
Read read(const std::string& key)
{
    Read result;
    const auto parsed = Variation::variations(key);
    for (const auto& variation : parsed.variations)
        result.conditions.push_back(variation->condition().code.string());
    for (const auto& error : parsed.errors)
        result.errors.push_back(error.description());
    return result;
}

TEST(VariationKey, PartsSplitAtDashThenEquals)
{
    // An empty part is dropped silently, so "--" acts like "-" and the empty key gives neither
    // variations nor errors. A part must be exactly one name and one value: "widthClass" has one
    // piece and "widthClass=compact=regular" has three, so both fail to parse, as does an empty
    // name. Values are case-sensitive, hence the error for "Compact". A bad part does not discard
    // its neighbours: in the last case sizeClass is reported and widthClass is still read.
    const struct {
        const char* key;
        Read expected;
    } cases[] = {
        {"widthClass=compact", {{"traitCollection.horizontalSizeClass == .compact"}, {}}},
        {"heightClass=regular", {{"traitCollection.verticalSizeClass == .regular"}, {}}},
        {"widthClass=compact-heightClass=regular",
         {{"traitCollection.horizontalSizeClass == .compact", "traitCollection.verticalSizeClass == .regular"}, {}}},
        {"widthClass=compact--heightClass=regular",
         {{"traitCollection.horizontalSizeClass == .compact", "traitCollection.verticalSizeClass == .regular"}, {}}},
        {"displayGamut=sRGB", {{"traitCollection.displayGamut == .SRGB"}, {}}},
        {"displayGamut=P3", {{"traitCollection.displayGamut == .P3"}, {}}},
        {"userInterfaceIdiom=mac", {{"traitCollection.userInterfaceIdiom == .mac"}, {}}},
        {"userInterfaceStyle=dark", {{"traitCollection.userInterfaceStyle == .dark"}, {}}},
        {"", {}},
        {"widthClass", {{}, {"unableToParseVariation(\"widthClass\")"}}},
        {"widthClass=compact=regular", {{}, {"unableToParseVariation(\"widthClass=compact=regular\")"}}},
        {"=compact", {{}, {"unableToParseVariation(\"=compact\")"}}},
        {"sizeClass=compact", {{}, {"unknownVariationKind(\"sizeClass\")"}}},
        {"userInterfaceIdiom=pad", {{}, {"unknownValueOfVariationKind(userInterfaceIdiom, \"pad\")"}}},
        {"widthClass=Compact", {{}, {"unknownValueOfVariationKind(widthClass, \"Compact\")"}}},
        {"sizeClass=compact-widthClass=regular",
         {{"traitCollection.horizontalSizeClass == .regular"}, {"unknownVariationKind(\"sizeClass\")"}}},
    };
    for (const auto& c : cases) {
        // All cases share one assertion, so the key is added to the failure message to tell them
        // apart.
        SCOPED_TRACE(c.key);
        EXPECT_EQ(read(c.key), c.expected);
    }
}

TEST(VariationKey, KindsAndErrorsKeepTheirValues)
{
    const auto parsed = Variation::variations("heightClass=compact-userInterfaceIdiom=pad");
    // Stops the test before element 0 is used; the idiom part must not have produced a variation.
    ASSERT_EQ(parsed.variations.size(), 1u);
    // The parsed list holds pointers to the base type, so the cast proves which concrete class the
    // heightClass part created.
    const auto* vertical = dynamic_cast<const VerticalSizeClassVariation*>(parsed.variations[0].get());
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->sizeClass(), SizeClass::compact);
    EXPECT_EQ(parsed.errors, std::vector<Error>{Error::unknownValueOfVariationKind(Kind::userInterfaceIdiom, "pad")});
    EXPECT_EQ(parsed.errors[0].kind(), Kind::userInterfaceIdiom);
    EXPECT_EQ(parsed.errors[0].text(), "pad");
}

TEST(VariationCondition, OnlyTheIdiomNeedsAPlatformVersion)
{
    // The .mac idiom exists only from iOS 14, so code that names it has to sit behind an
    // availability check. The size class and style conditions below need none.
    const auto idiom = UserInterfaceIdiomVariation(UserInterfaceIdiom::mac).condition();
    ASSERT_TRUE(idiom.availability.has_value());
    EXPECT_EQ(idiom.availability->specs(), std::vector<AvailabilitySpec>{AvailabilitySpec::iOS_14_0});
    EXPECT_FALSE(HorizontalSizeClassVariation(SizeClass::compact).condition().availability.has_value());
    EXPECT_FALSE(UserInterfaceStyleVariation(UserInterfaceStyle::light).condition().availability.has_value());

    // The base class stands for no condition: empty code and no availability.
    const auto base = Variation().condition();
    EXPECT_FALSE(base.availability.has_value());
    EXPECT_TRUE(base.code.string().empty());
}

// Keeps the order of the codes, because the position of the availability check is part of what the
// callers compare.
std::vector<std::string> texts(const std::vector<SourceCode>& codes)
{
    std::vector<std::string> result;
    for (const auto& code : codes)
        result.push_back(code.string());
    return result;
}

TEST(VariationCondition, GroupConditionsPutOneAvailabilityCheckFirst)
{
    // The trait conditions are joined with && in key order into one entry. The availability check
    // stays an entry of its own, since Swift does not accept #available as an operand of &&. In
    // the third case mac appears twice: its comparison is repeated in the joined text, but the
    // check is emitted once, in front.
    const struct {
        const char* key;
        std::vector<std::string> expected;
    } cases[] = {
        {"widthClass=compact-heightClass=regular",
         {"traitCollection.horizontalSizeClass == .compact && traitCollection.verticalSizeClass == .regular"}},
        {"userInterfaceIdiom=mac", {"#available(iOS 14.0, *)", "traitCollection.userInterfaceIdiom == .mac"}},
        {"userInterfaceIdiom=mac-widthClass=compact-userInterfaceIdiom=mac",
         {"#available(iOS 14.0, *)",
          "traitCollection.userInterfaceIdiom == .mac && traitCollection.horizontalSizeClass == .compact && "
          "traitCollection.userInterfaceIdiom == .mac"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(texts(Variation::groupConditions(Variation::variations(c.key).variations)), c.expected);
    }
}

// Builds the element through the same parsing path as a document would, from a "variation" tag
// with the given attributes and children.
std::shared_ptr<ViewVariationElement> variation(const test::ScopedContext& scope, qo::NodeAttributes attributes,
                                                std::vector<std::shared_ptr<qo::Node>> children = {})
{
    return makeElement<ViewVariationElement>(tag("variation", std::move(attributes), std::move(children)),
                                             scope.context);
}

TEST(VariationElement, KeyProblemsAreRecordedAndGoodPartsKept)
{
    test::ScopedContext scope;

    // "default" is an ordinary key value that yields no variation and no error, and the key
    // attribute itself is not written as a property.
    const auto plain = variation(scope, {{"key", "default"}});
    EXPECT_EQ(plain->key(), "default");
    EXPECT_TRUE(plain->variations().empty());
    EXPECT_TRUE(plain->allProcessingErrors().empty());
    EXPECT_TRUE(plain->encodableProperties().empty());

    // Without a key the element still gets "default", so later code has a key to work with, but
    // the gap is recorded as an error.
    const auto keyless = variation(scope, {{"hidden", "YES"}});
    EXPECT_EQ(keyless->key(), "default");
    ASSERT_EQ(keyless->processingErrors().size(), 1u);
    const auto& missed = keyless->processingErrors()[0];
    EXPECT_EQ(missed.kind().message(), "Missed key \"key\" for \"ViewVariationElement\".");
    // The recorded position is compared literally, so changing the path or number given for this
    // error breaks the test.
    EXPECT_EQ(missed.file(), "OndrixKit/Parsing/Elements/Variations/VariationElement");
    EXPECT_EQ(missed.line(), 38);

    // Three parts: sizeClass is an unknown kind, widthClass=regular is good, and the bare
    // widthClass cannot be parsed. That leaves one variation and two errors, in key order, while
    // key() keeps the whole string.
    const auto mixed = variation(scope, {{"key", "sizeClass=compact-widthClass=regular-widthClass"}});
    EXPECT_EQ(mixed->key(), "sizeClass=compact-widthClass=regular-widthClass");
    EXPECT_EQ(mixed->variations().size(), 1u);
    ASSERT_EQ(mixed->processingErrors().size(), 2u);
    // as() returns null when the error is of another kind, so the pointer is checked before its
    // fields are read.
    const auto* first = mixed->processingErrors()[0].kind().as<OndrixError::Kind::UnableToInitializeDueError>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->type, "ViewVariationElement");
    EXPECT_EQ(first->error, "unknownVariationKind(\"sizeClass\")");
    EXPECT_EQ(mixed->processingErrors()[0].line(), 34);
    EXPECT_EQ(mixed->processingErrors()[1].kind().as<OndrixError::Kind::UnableToInitializeDueError>()->error,
              "unableToParseVariation(\"widthClass\")");
}

TEST(VariationElement, ViewVariationReadsItsFlagsAndColours)
{
    test::ScopedContext scope;
    // Five attributes and two children are all read without errors, but
    // layoutMarginsFollowReadableWidth and the nil tintColor are absent from the list below. An
    // explicit "NO" is still emitted for the two margin flags.
    const auto element = variation(
        scope,
        {{"key", "widthClass=compact"},
         {"hidden", "YES"},
         {"layoutMarginsFollowReadableWidth", "YES"},
         {"preservesSuperviewLayoutMargins", "NO"},
         {"insetsLayoutMarginsFromSafeArea", "NO"}},
        {tag("color", {{"key", "backgroundColor"}, {"white", "1"}, {"alpha", "1"}, {"colorSpace", "calibratedWhite"}}),
         tag("nil", {{"key", "tintColor"}})});
    EXPECT_TRUE(element->allProcessingErrors().empty());
    std::vector<std::string> emitted;
    // The order is part of the expectation: the attributes come first, then the colour taken from
    // a child.
    for (const auto& property : element->encodableProperties())
        emitted.push_back(property->expression().name());
    EXPECT_EQ(emitted, (std::vector<std::string>{"isHidden", "preservesSuperviewLayoutMargins",
                                                 "insetsLayoutMarginsFromSafeArea", "backgroundColor"}));

}

TEST(VariationElement, ConstraintMasksListWhatTheVariationLeavesOut)
{
    test::ScopedContext scope;
    const auto mask = [](const char* key, std::vector<const char*> references) {
        std::vector<std::shared_ptr<qo::Node>> excludes;
        for (const char* reference : references)
            excludes.push_back(tag("exclude", {{"reference", reference}}));
        // Each mask also includes one reference; if includes were mistaken for excludes, "kept"
        // would turn up in the result.
        excludes.push_back(tag("include", {{"reference", "kept"}}));
        return tag("mask", {{"key", key}}, std::move(excludes));
    };
    // Two masks share the key "constraints", and their excludes add up: c1 and c2 from the first,
    // c3 from the second. The "subviews" mask is accepted without an error, but its v1 is not a
    // constraint and stays out.
    const auto element = variation(
        scope, {{"key", "default"}},
        {mask("constraints", {"c1", "c2"}), mask("subviews", {"v1"}), mask("constraints", {"c3"})});
    // The recursive form also covers errors recorded on the masks and their children.
    EXPECT_TRUE(element->recursiveAllProcessingErrors().empty());
    EXPECT_EQ(element->excludedConstraints(), (std::vector<std::string>{"c1", "c2", "c3"}));

    // Only view variations read masks.
    const auto plain = makeElement<VariationElement>(tag("variation", {{"key", "default"}}, {mask("constraints", {"c1"})}),
                                                     scope.context);
    // The base class does not claim the mask child, so it ends up as an unknown element and no
    // constraint is excluded.
    ASSERT_EQ(plain->processingErrors().size(), 1u);
    EXPECT_NE(plain->processingErrors()[0].kind().as<OndrixError::Kind::UnknownElements>(), nullptr);
    EXPECT_TRUE(plain->excludedConstraints().empty());
}

class VariationEncoderTest : public ::testing::Test {
protected:
    // Makes a new context and encoder on each call, so changes to the element's variable or traits
    // between calls show up in the next result. The context is a local, so the groups are
    // collected before it goes out of scope.
    std::vector<StatementsGroup> groupsOf(const std::shared_ptr<VariationElement>& element)
    {
        UnitGeneratorContext context(owner_, test::pinnedSettings());
        return element->makeElementEncoder(context)->statementGroups();
    }

    // Declared before owner_, whose initializer reads scope_.context.
    test::ScopedContext scope_;
    std::shared_ptr<ObjectElement> owner_ = makeElement<ObjectElement>(tag("customObject"), scope_.context);
};

// Flattens the units of a group into lines, so boundaries between units are not part of the
// comparison.
std::vector<std::string> statementTexts(const StatementsGroup& group)
{
    std::vector<std::string> result;
    for (const auto& unit : group.statements()) {
        for (const auto& line : unit->identities())
            result.push_back(line->code().string());
    }
    return result;
}

TEST_F(VariationEncoderTest, StatementsOfTheViewGoUnderTheConditions)
{
    // The key supplies both conditions and hidden supplies the one statement; the variable set
    // next becomes its prefix.
    const auto element = variation(scope_, {{"key", "userInterfaceIdiom=mac-widthClass=compact"}, {"hidden", "YES"}});
    element->setVariable(Variable::value("label"));
    const auto groups = groupsOf(element);
    // Both variations of the key go into a single group. Stopping here on a mismatch also protects
    // the index below.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(texts(groups[0].conditions()),
              (std::vector<std::string>{
                  "#available(iOS 14.0, *)",
                  "traitCollection.userInterfaceIdiom == .mac && traitCollection.horizontalSizeClass == .compact"}));
    EXPECT_EQ(statementTexts(groups[0]), std::vector<std::string>{"label.isHidden = true"});

    // The generated class itself gets unqualified statements.
    element->setTraits(element->traits() | ElementTraits::isRoot);
    // The encoder is rebuilt by groupsOf, so it sees the root trait and drops the "label." prefix.
    EXPECT_EQ(statementTexts(groupsOf(element).at(0)), std::vector<std::string>{"isHidden = true"});
}

TEST_F(VariationEncoderTest, VariationWithoutConditionsGivesNoGroup)
{
    // "default" names no variation, and "sizeClass=compact" has only a part that fails to parse.
    // Both leave the element without conditions, and hidden="YES" must then not be written,
    // because it would apply unconditionally.
    for (const char* key : {"default", "sizeClass=compact"}) {
        SCOPED_TRACE(key);
        const auto element = variation(scope_, {{"key", key}, {"hidden", "YES"}});
        element->setVariable(Variable::value("label"));
        EXPECT_TRUE(groupsOf(element).empty());
    }
}

TEST(ViewVariations, GoIntoTheTraitChangeMethodUnderTheirConditions)
{
    const auto source = readGenerationSource(test::fixturePath("Variations/TraitVariations.xib").string());
    const auto result = generateFiles(source, test::pinnedSettings());
    ASSERT_EQ(result.files.size(), 1u);
    const auto text = result.files[0].text();
    // The search text includes the super call and its exact indentation, so the override must
    // forward to super before anything else.
    const auto method = text.find("override func traitCollectionDidChange(_ previousTraitCollection: UITraitCollection?) {\n"
                                  "      super.traitCollectionDidChange(previousTraitCollection)\n");
    ASSERT_NE(method, std::string::npos) << text;
    // The method closes with a brace indented by three spaces; nested blocks close at six or more,
    // so they do not match. The + 1 keeps the newline before that brace, which lets an expected
    // block ending in "}\n" match even when it is the last one.
    const auto body = text.substr(method, text.find("\n   }\n", method) + 1 - method);
    // Each entry is a complete block, so a statement under the wrong condition does not match. In
    // the second block the availability check is the outer if and the idiom comparison the inner
    // one, following the two entries that groupConditions gives.
    for (const char* expected : {
             "      if traitCollection.userInterfaceStyle == .dark {\n"
             "         isHidden = true\n"
             "      }\n",
             "      if #available(iOS 14.0, *) {\n"
             "         if traitCollection.userInterfaceIdiom == .mac {\n"
             "            view.insetsLayoutMarginsFromSafeArea = false\n"
             "         }\n"
             "      }\n",
             "      if traitCollection.horizontalSizeClass == .compact && traitCollection.verticalSizeClass == .regular {\n"
             "         view.isHidden = true\n"
             "      }\n",
         })
        EXPECT_NE(body.find(expected), std::string::npos) << expected << "\nin\n" << body;
    // The flag is known to the parser but is not emitted.
    EXPECT_EQ(body.find("layoutMarginsFollowReadableWidth"), std::string::npos);
    // A variation with a mask is left to the constraints.
    EXPECT_EQ(body.find("verticalSizeClass == .compact"), std::string::npos);
    // With an empty condition the header would read "if", two spaces and a brace.
    EXPECT_EQ(body.find("if  {"), std::string::npos);
}

}  // namespace
}  // namespace ondrix
