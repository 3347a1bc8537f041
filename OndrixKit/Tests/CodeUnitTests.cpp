/*
 * Checks the units that generated code is assembled from: a SourceIdentity ties a line's code to a
 * node and maybe an attribute, and a CodeUnit holds shared pointers to such lines. Since one line
 * may sit in several units, much of the testing is about who sees a change when code is put in
 * front of it. AvailabilityCodeUnit adds its version check only when written in a context, so its
 * stored lines stay bare. The remaining tests cover the sort order of units and the conversion of
 * titles and raw values.
 */
#include "OndrixKit/Parsing/Encoding/AccessLevel.h"
#include "OndrixKit/Parsing/Encoding/Availability.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"

#include "Support/TokenInvariant.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using testing::tokensAreWellFormed;

// The smallest context that can write a unit, with a three-space indent. indent() returns a
// reference to the member, so it is valid only while the context lives; a temporary Indent() lasts
// until the end of its full expression.
struct Indent : EncodingContext {
    std::string text = "   ";
    SwiftVersion swiftVersion() const override { return SwiftVersion::v5_0_0; }
    const std::string& indent() const override { return text; }
};

// Makes a line without an attribute whose whole text is a single variable-name token, whatever the
// text contains.
SourceIdentityPtr line(std::string text, std::string node = "n1") {
    return SourceIdentity::make(std::move(node), SourceCode::variableName(std::move(text)));
}

// The texts are taken by value so that they can be moved into the lines. Every line gets the
// default node, which leaves text and line count as the only differences between units.
CodeUnitPtr unit(std::vector<std::string> texts) {
    std::vector<SourceIdentityPtr> identities;
    for (auto& text : texts) identities.push_back(line(std::move(text)));
    return std::make_shared<CodeUnit>(std::move(identities));
}

std::vector<std::string> texts(const std::vector<SourceIdentityPtr>& lines) {
    std::vector<std::string> result;
    for (const auto& l : lines) result.push_back(l->code().string());
    return result;
}

TEST(SourceIdentityTests, EqualityIgnoresErrorsAndTokensButNotAttributes) {
    // The two lines have the same text but different token kinds, and only one has the error flag,
    // yet they must compare equal.
    auto a = SourceIdentity::make("n", "title", SourceCode::variableName("x"));
    auto b = SourceIdentity::make("n", "title", SourceCode::whitespace("x"));
    b->setHasErrors(true);
    EXPECT_EQ(*a, *b);
    // An absent attribute and an empty one are different values, even where node and text agree.
    EXPECT_FALSE(*SourceIdentity::make("n", SourceCode::whitespace("x")) == *SourceIdentity::make("n", "", SourceCode::whitespace("x")));
    EXPECT_FALSE(*a == *SourceIdentity::make("m", "title", SourceCode::whitespace("x")));
    EXPECT_FALSE(*SourceIdentity::make("", SourceCode::whitespace("x")) == *SourceIdentity::make("", "", SourceCode::whitespace("x")))
        << "lines of no node are told apart by an empty attribute";

    // prepending() returns a new line that takes over the error flag and attribute. The last
    // checks show that the original text is unchanged.
    const auto prefixed = b->prepending(SourceCode::whitespace("  "));
    EXPECT_EQ(prefixed->code().string(), "  x");
    EXPECT_TRUE(prefixed->hasErrors());
    EXPECT_EQ(prefixed->attributeID(), "title");
    EXPECT_EQ(b->code().string(), "x");
    EXPECT_EQ(a->appending(SourceCode::exclamationMark())->code().string(), "x!");
}

TEST(CodeUnitTests, OrderFollowsTextsThenCountsThenEveryPair) {
    // The line count decides first, so z comes before the pair a, b. With equal counts every pair
    // must be in order: a1, b2 against b1, a2 has one pair each way, so neither is less. Two empty
    // units have no pair to disagree, so each counts as less than the other. Such an operator is
    // not the strict weak ordering that std::sort requires, so units have to go through
    // sortCodeUnits.
    const struct {
        std::vector<std::string> a, b;
        bool less;
    } cases[] = {
        {{"a"}, {"b"}, true},
        {{"b"}, {"a"}, false},
        {{"z"}, {"a", "b"}, true},
        {{"a", "b"}, {"z"}, false},
        {{"a1", "a2"}, {"b1", "b2"}, true},
        {{"a1", "b2"}, {"b1", "a2"}, false},
        {{"b1", "a2"}, {"a1", "b2"}, false},
        {{}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.a) + " < " + ::testing::PrintToString(c.b));
        // The units are dereferenced because comparing the shared pointers would compare
        // addresses.
        EXPECT_EQ(*unit(c.a) < *unit(c.b), c.less);
    }
}

TEST(CodeUnitTests, SortIsStableAndDefinedForTheNonTransitiveOrder) {
    // Equal texts keep their places; units of two lines that are unordered against each other keep
    // their relative places; units with fewer lines come first.
    auto first = unit({"b"});
    // Has the same text as the first unit but is a separate object, so the pointer checks below
    // can tell whether the two swapped places.
    auto second = unit({"b"});
    auto crossedA = unit({"a1", "b2"});
    auto crossedB = unit({"b1", "a2"});
    auto emptyA = unit({});
    auto emptyB = unit({});
    std::vector<CodeUnitPtr> units = {crossedA, first, unit({"c"}), crossedB, emptyA, unit({"a"}), second, emptyB};
    sortCodeUnits(units);
    std::vector<std::string> order;
    for (const auto& u : units) order.push_back(::testing::PrintToString(texts(u->identities())));
    EXPECT_EQ(order, (std::vector<std::string>{"{}", "{}", "{ \"a\" }", "{ \"b\" }", "{ \"b\" }", "{ \"c\" }",
                                               "{ \"a1\", \"b2\" }", "{ \"b1\", \"a2\" }"}));
    // The printed order cannot tell equal units apart, so identity is checked by pointer: each
    // empty unit and each b must stand in the order in which it was put in.
    EXPECT_EQ(units[0], emptyA);
    EXPECT_EQ(units[1], emptyB);
    EXPECT_EQ(units[3], first);
    EXPECT_EQ(units[4], second);
    EXPECT_EQ(units[6], crossedA);

    // A larger mix: the result is a permutation, shorter units come first and the one-line units
    // are in text order.
    std::vector<CodeUnitPtr> mixed;
    // Builds one-, two- and three-line units in turn. For i = 1 the letters are h and l, giving h,
    // l; for i = 2 they are o and w, giving w, o, w. There are 67 one-line units for 26 letters,
    // so equal texts are bound to occur.
    for (int i = 0; i < 200; ++i) {
        const auto a = std::string(1, char('a' + (i * 7) % 26));
        const auto b = std::string(1, char('a' + (i * 11) % 26));
        mixed.push_back(i % 3 == 0 ? unit({a}) : i % 3 == 1 ? unit({a, b}) : unit({b, a, b}));
    }
    // Copies the pointers only, so the permutation check below proves that the very same objects
    // come out, none lost or doubled.
    auto sorted = mixed;
    sortCodeUnits(sorted);
    EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), mixed.begin()));
    // Stops at the first longer unit, because only among one-line units is the operator a plain
    // text order that neighbours can be tested against.
    for (std::size_t i = 1; i < sorted.size() && sorted[i]->identities().size() == 1; ++i)
        EXPECT_FALSE(*sorted[i] < *sorted[i - 1]);
    for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_LE(sorted[i - 1]->identities().size(), sorted[i]->identities().size());
}

TEST(CodeUnitTests, PrefixingCopiesIdentitiesAndPrependReplacesThem) {
    // One line object is put into two units, so a change made through the first would show up in
    // the second if it were done in place.
    auto shared = line("x");
    CodeUnit a(std::vector<SourceIdentityPtr>{shared});
    CodeUnit b(std::vector<SourceIdentityPtr>{shared});

    const auto copy = a.prepending(SourceCode::whitespace("   "));
    EXPECT_EQ(copy->identities()[0]->code().string(), "   x");
    // Token ranges count from the start of the line, so the three spaces move x from 0 to 3. The
    // whitespace itself adds no token.
    EXPECT_EQ(copy->identities()[0]->code().tokens()[0]->range().lowerBound, 3);
    EXPECT_EQ(a.identities()[0], shared);

    // prepend() changes this unit by giving it a new line object. The other unit and the shared
    // line still read x.
    a.prepend(SourceCode::whitespace("\t"));
    EXPECT_EQ(a.identities()[0]->code().string(), "\tx");
    EXPECT_EQ(b.identities()[0]->code().string(), "x");
    EXPECT_EQ(shared->code().string(), "x");

    const auto same = b.prepending(SourceCode::empty());
    EXPECT_EQ(*same, b);
    EXPECT_EQ(same->identities()[0]->code(), shared->code());
    EXPECT_EQ(b.appending(SourceCode::dot())->identities()[0]->code().string(), "x.");

    EXPECT_FALSE(b.hasErrors());
    // The unit reports errors by asking its lines, so a flag set on the shared line afterwards is
    // seen at once.
    shared->setHasErrors(true);
    EXPECT_TRUE(b.hasErrors());
}

// Qualifying a statement changes it where it stands only when nothing else can see the change.
TEST(CodeUnitTests, PrependedChangesOnlyWhatNothingElseHolds) {
    // The prefix is two tokens, v and the dot, so the original name becomes token 2 and starts at
    // column 2.
    const auto dot = SourceCode::variableName("v") + SourceCode::dot();

    auto alone = unit({"a", "b"});
    alone->identities()[1]->setHasErrors(true);
    // A raw pointer does not count as a holder. It is taken before the move so that the result can
    // be recognised as the same object.
    const auto* const where = alone.get();
    const auto qualified = CodeUnit::prepended(std::move(alone), dot);
    EXPECT_EQ(qualified.get(), where);
    EXPECT_EQ(texts(qualified->identities()), (std::vector<std::string>{"v.a", "v.b"}));
    EXPECT_TRUE(qualified->identities()[1]->hasErrors());
    EXPECT_EQ(qualified->identities()[0]->code().tokens()[2]->range().lowerBound, 2);

    const auto held = unit({"c"});
    // held keeps its own reference during the call, so the unit has two holders and must be
    // copied.
    const auto copy = CodeUnit::prepended(held, dot);
    EXPECT_NE(copy, held);
    EXPECT_EQ(texts(copy->identities()), std::vector<std::string>{"v.c"});
    EXPECT_EQ(texts(held->identities()), std::vector<std::string>{"c"});

    const auto shared = line("d");
    // The unit has a single holder but its first line has two. That line has to be replaced rather
    // than changed, or d would also read v.d outside the unit.
    auto sharing = std::make_shared<CodeUnit>(std::vector<SourceIdentityPtr>{shared, line("e")});
    const auto partly = CodeUnit::prepended(std::move(sharing), dot);
    EXPECT_EQ(texts(partly->identities()), (std::vector<std::string>{"v.d", "v.e"}));
    EXPECT_EQ(shared->code().string(), "d");

    const auto availability = std::make_shared<Availability>(std::vector{AvailabilitySpec::iOS_15_0});
    // The static function takes a plain unit pointer. The cast below proves that the result is
    // still the derived type and has not lost its version check.
    const auto wrapped = CodeUnit::prepended(std::make_shared<AvailabilityCodeUnit>(std::vector{line("f")}, availability), dot);
    ASSERT_TRUE(std::dynamic_pointer_cast<AvailabilityCodeUnit>(wrapped));
    EXPECT_EQ(texts(wrapped->identities()), std::vector<std::string>{"v.f"});
}

TEST(AvailabilityTests, EncodesBlockAndAttributeConditions) {
    const Availability availability({AvailabilitySpec::iOS_13_4, AvailabilitySpec::macOS_10_15});
    const auto block = availability.encode(AvailabilityMode::block);
    EXPECT_EQ(block.string(), "#available(iOS 13.4, macOS 10.15, *)");
    // A platform and its version form one token, and the closing star is added although no spec
    // asks for it. The mode only changes the leading keyword.
    EXPECT_EQ(block.substrings(), (std::vector<std::string>{"#available", "(", "iOS 13.4", ",", "macOS 10.15", ",", "*", ")"}));
    EXPECT_TRUE(tokensAreWellFormed(block));
    EXPECT_EQ(Availability({AvailabilitySpec::iOS_14_0}).encode(AvailabilityMode::attribute).string(), "@available(iOS 14.0, *)");

    EXPECT_EQ(availabilitySpecFromRawValue("macOS 12.0"), AvailabilitySpec::macOS_12_0);
    // The lookup matches the exact spelling, case included, and gives nullopt for a value outside
    // the known specs.
    EXPECT_EQ(availabilitySpecFromRawValue("iOS 16.0"), std::nullopt);
    EXPECT_EQ(availabilitySpecFromRawValue("ios 13.4"), std::nullopt);
}

TEST(AvailabilityTests, UnitWrapsItsLinesInAnIndentedCheck) {
    const auto availability = std::make_shared<Availability>(std::vector{AvailabilitySpec::iOS_15_0});
    const auto first = line("a", "n7");
    first->setHasErrors(true);
    AvailabilityCodeUnit unit({first, line("b", "n8")}, availability);

    // The opening and closing lines belong to no node, while the lines between keep their own ids
    // and error flags.
    const auto lines = unit.codeInContext(Indent());
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"if #available(iOS 15.0, *) {", "   a", "   b", "}"}));
    EXPECT_EQ(lines[0]->nodeID(), "");
    EXPECT_EQ(lines[0]->attributeID(), std::nullopt);
    EXPECT_EQ(lines[1]->nodeID(), "n7");
    EXPECT_TRUE(lines[1]->hasErrors());
    EXPECT_EQ(lines[2]->code().tokens()[0]->range().lowerBound, 3);
    EXPECT_EQ(lines[3]->nodeID(), "");
    for (const auto& l : lines) EXPECT_TRUE(tokensAreWellFormed(l->code()));
    // The indent goes onto copies. Otherwise the unit's own lines would have moved three columns
    // to the right by being written.
    EXPECT_EQ(unit.identities()[0], first);

    // An empty unit still writes its check, with nothing between the braces.
    EXPECT_EQ(texts(AvailabilityCodeUnit(std::vector<SourceIdentityPtr>{}, availability).codeInContext(Indent())),
              (std::vector<std::string>{"if #available(iOS 15.0, *) {", "}"}));

    // The prefix goes to the inner lines, not to the check, and the new unit shares the same
    // availability object.
    const auto prefixed = std::dynamic_pointer_cast<AvailabilityCodeUnit>(unit.prepending(SourceCode::whitespace(" ")));
    ASSERT_TRUE(prefixed);
    EXPECT_EQ(prefixed->availability(), availability);
    EXPECT_EQ(prefixed->identities()[0]->code().string(), " a");
    const auto suffixed = std::dynamic_pointer_cast<AvailabilityCodeUnit>(unit.appending(SourceCode::whitespace(";")));
    ASSERT_TRUE(suffixed);
    EXPECT_EQ(suffixed->availability(), availability);
}

TEST(ClassTests, TitlesBecomeIdentifiers) {
    // The first word keeps its case and later words get a capital, so "my first view" gives
    // myFirstView. Punctuation is dropped before the start is examined: "#1 item" loses its sign,
    // then needs an underscore before the digit. An Arabic-Indic digit counts as a digit, while an
    // accented letter is dropped. The literal with the no-break space is split because a hex
    // escape would otherwise swallow the C that follows.
    const struct {
        std::string title, name;
    } cases[] = {
        {"my first view", "myFirstView"},
        {"Main Window", "MainWindow"},
        {"  Settings \n", "Settings"},
        {"2nd item", "_2ndItem"},
        {"#1 item", "_1Item"},
        {"\xD9\xA3 items", "_\xD9\xA3Items"},
        {"Hello, World!", "HelloWorld"},
        {"Save [All]", "SaveAll"},
        {"   ", ""},
        {"?!", ""},
        {"Main\tView", "MaintView"},
        {"don't", "dont"},
        {"a  b", "aB"},
        {"snake_case name", "snake_caseName"},
        {"caf\xC3\xA9 view", "cafView"},
        {"MainViewController", "MainViewController"},
        {"view_2", "view_2"},
        {"_private", "_private"},
        {"42", "_42"},
        {"", ""},
        {"View\xC2\xA0" "Controller", "ViewController"},
        {"say \"hello\" now", "sayhelloNow"},  // a word that starts with a quote keeps its letter as it is
        {"Preferences\xE2\x80\xA6", "Preferences"},
        {"open \xC3\xA9tude", "opentude"},
        {"x \xD9\xA3", "x\xD9\xA3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(Class::fromTitle(c.title).name, c.name);
    }
}

TEST(ClassTests, AccessLevelsFromRawValues) {
    // The enumerator ends in an underscore because private is a C++ keyword; the raw value is the
    // plain Swift word. The match is case-sensitive.
    EXPECT_EQ(accessLevelFromRawValue("private"), AccessLevel::private_);
    EXPECT_EQ(accessLevelFromRawValue("privateSet"), AccessLevel::privateSet);
    EXPECT_EQ(accessLevelFromRawValue("Private"), std::nullopt);
    EXPECT_EQ(rawValue(AccessLevel::internal), "internal");
}

}  // namespace
}  // namespace ondrix
