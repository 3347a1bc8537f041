/*
 * Checks how type aliases for custom classes are filtered, sorted and written, and how a template
 * text is split into lines of source code. Alias lines depend on a process-wide flag, so the test
 * sets it through a scoped switch.
 */
#include "Support/ContextTestSupport.h"

#include "OndrixKit/Parsing/Encoding/Context/TypeAlias.h"

#include "vynRuntime/RuntimeInfo.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::textsOf;

// The member initializer reads the old flag before the constructor body sets the new one, and the
// destructor puts it back, also when a test returns early.
struct UnitTestingSwitch {
    bool saved = qo::RuntimeInfo::isUnitTesting();
    explicit UnitTestingSwitch(bool value) { qo::RuntimeInfo::setUnitTesting(value); }
    ~UnitTestingSwitch() { qo::RuntimeInfo::setUnitTesting(saved); }
};

TEST(TypeAlias, LinesAreSortedWithoutTheClassItselfAndOnlyUnderTests) {
    const std::vector<TypeAlias> aliases{{"Zebra", "UIView"}, {"MyView", "UIView"}, {"Apple", "UIButton"}};
    {
        UnitTestingSwitch testing(true);
        const auto lines = typeAliasLines(aliases, "MyView", "UIView");
        EXPECT_EQ(textsOf(lines), (std::vector<std::string>{
                                      "typealias Apple = UIButton // This line generated only when running Tests",
                                      "typealias Zebra = UIView // This line generated only when running Tests",
                                      "",
                                  }));
        for (const auto& line : lines) {
            EXPECT_TRUE(line->code().tokens().empty());
            EXPECT_EQ(line->nodeID(), "");
        }
        EXPECT_TRUE(typeAliasLines({{"MyView", "UIView"}}, "MyView", "UIView").empty());
        // Same name but another type than the class itself, so the alias stays: one line plus the
        // closing blank one.
        EXPECT_EQ(typeAliasLines({{"MyView", "UIControl"}}, "MyView", "UIView").size(), 2u);
    }
    UnitTestingSwitch ordinaryUse(false);
    EXPECT_TRUE(typeAliasLines(aliases, "MyView", "UIView").empty());
}

TEST(TypeAlias, RepeatsNeedBothNameAndType) {
    EXPECT_EQ(distinctTypeAliases({{"A", "X"}, {"A", "Y"}, {"A", "X"}, {"B", "X"}}),
              (std::vector<TypeAlias>{{"A", "X"}, {"A", "Y"}, {"B", "X"}}));
}

// Placeholders use up the arguments from left to right across lines. Missing arguments leave
// nothing, so "[*]([*])" with only c left gives "c()"; surplus ones are ignored, and an empty
// template still gives one empty line.
TEST(TemplateLines, EachLineTakesItsShareOfTheArguments) {
    const auto v = [](const char* name) { return SourceCode::variableName(name); };
    const struct {
        const char* templateText;
        std::vector<SourceCode> arguments;
        std::vector<std::string> lines;
    } cases[] = {
        {"let [*] = [*]()\n[*].[*]([*])", {v("a"), v("B"), v("c"), v("addSubview"), v("a")}, {"let a = B()", "c.addSubview(a)"}},
        {"[*]()\n}\n[*]()", {v("a"), v("b")}, {"a()", "}", "b()"}},
        {"[*] = [*]\n[*]([*])", {v("a"), v("b"), v("c")}, {"a = b", "c()"}},
        {"[*]\n\n[*]", {v("a"), v("b"), v("c")}, {"a", "", "b"}},
        {"", {v("a")}, {""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> texts;
        for (const auto& line : SourceCode::lines(c.templateText, c.arguments)) texts.push_back(line.string());
        EXPECT_EQ(texts, c.lines) << c.templateText;
    }
}

}  // namespace
}  // namespace ondrix
