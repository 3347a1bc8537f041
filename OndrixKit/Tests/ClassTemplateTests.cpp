/*
 * Builds ClassTemplate objects by hand, renders them through Generator with pinned settings and
 * compares the result with literal Swift text. Rendered lines carry node and attribute ids beside
 * their text, so the tests check where a line came from as well as what it says. The same template
 * is then taken through the file forms, in which lines end in a line feed and the text can be read
 * before or after the lines are asked for. The unit-testing flag in RuntimeInfo is static state
 * that changes what gets written, so the fixture turns it off after each test.
 */
#include "Support/GenerationTestSupport.h"

#include "OndrixKit/Generation/Generator/ClassTemplate.h"
#include "OndrixKit/Generation/Generator/Generator.h"

#include "vynRuntime/RuntimeInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace ondrix {
namespace {

std::vector<std::string> texts(const std::vector<SourceIdentityPtr>& lines)
{
    std::vector<std::string> result;
    for (const auto& line : lines)
        result.push_back(line->code().string());
    return result;
}

// The lines after the seven header lines.
std::vector<std::string> body(const ClassTemplate& classTemplate)
{
    // The rendered lines are kept in a local because both iterators must come from the same
    // vector. Fewer than seven lines would put begin() + 7 past the end, so this only suits output
    // with the full header.
    auto lines = texts(Generator::render(classTemplate, test::pinnedSettings()));
    return {lines.begin() + 7, lines.end()};
}

class ClassTemplateTest : public testing::Test {
protected:
    // The alias test switches the flag on. Without this reset, a later test in the same process
    // would find typealias lines in its output.
    void TearDown() override { qo::RuntimeInfo::setUnitTesting(false); }
};

TEST_F(ClassTemplateTest, AnEmptyClassIsWrittenBetweenItsImportsAndItsClosingBrace)
{
    ClassTemplate classTemplate("MainViewController", "UIViewController", TargetRuntime::iOS);
    const auto lines = Generator::render(classTemplate, test::pinnedSettings());
    EXPECT_EQ(texts(lines), (std::vector<std::string>{
                                "//", "//  MainViewController.swift", "//  Project", "//",
                                "//  Created by Author on 14/12/2026.",
                                "//  Copyright \xC2\xA9 2026 Company. All rights reserved.", "//", "",
                                "import UIKit", "", "class MainViewController: UIViewController {", "}", ""}));
    // Lines that the template writes by itself belong to no document element: the node id is empty
    // and the attribute is absent, which differs from an attribute that is an empty string.
    for (const auto& line : lines) {
        EXPECT_EQ(line->nodeID(), "");
        EXPECT_FALSE(line->attributeID());
        EXPECT_FALSE(line->hasErrors());
    }
    // Index 10 is the class line: seven header lines, a blank, one import and another blank come
    // before it. Its spaces are part of the text but not tokens, which leaves five.
    const auto& classLine = lines[10]->code();
    ASSERT_EQ(classLine.tokens().size(), 5u);
    EXPECT_EQ(classLine.substrings(),
              (std::vector<std::string>{"class", "MainViewController", ":", "UIViewController", "{"}));
}

TEST_F(ClassTemplateTest, ImportsStartWithThePlatformModuleAndAreSortedWithRepeatsKept)
{
    // In the last case the platform's UIKit and the added UIKit both stay, and AVKit sorts ahead
    // of them, so the platform module has no fixed place at the top.
    const struct {
        TargetRuntime runtime;
        std::vector<Module> added;
        std::vector<std::string> imports;
    } cases[] = {
        {TargetRuntime::iOS, {}, {"import UIKit"}},
        {TargetRuntime::tvOS, {}, {"import UIKit"}},
        {TargetRuntime::wOS, {}, {"import WatchKit"}},
        {TargetRuntime::macOS, {Module::MapKit}, {"import AppKit", "import MapKit"}},
        {TargetRuntime::iOS, {Module::WebKit, Module::UIKit, Module::AVKit},
         {"import AVKit", "import UIKit", "import UIKit", "import WebKit"}},
    };
    for (const auto& example : cases) {
        ClassTemplate classTemplate("A", "B", example.runtime);
        // Modules are appended through the mutable reference in unsorted order, so the expected
        // order has to come from importLines().
        classTemplate.modules().insert(classTemplate.modules().end(), example.added.begin(), example.added.end());
        EXPECT_EQ(texts(classTemplate.importLines()), example.imports);
    }
    ClassTemplate macTemplate("A", "B", TargetRuntime::macOS);
    // Holds the code by value, so it does not depend on the vector from importLines() living
    // beyond this statement.
    const auto importLine = macTemplate.importLines().at(0)->code();
    ASSERT_EQ(importLine.tokens().size(), 2u);
    // static_pointer_cast does no run-time check, and the index needs two tokens, which is why the
    // size is asserted first.
    EXPECT_EQ(std::static_pointer_cast<const qo::SwiftToken>(importLine.tokens()[0])->id(),
              SourceCode::ID::keywordImport);
    EXPECT_EQ(std::static_pointer_cast<const qo::SwiftToken>(importLine.tokens()[1])->id(), SourceCode::ID::moduleName);
}

TEST_F(ClassTemplateTest, TypeAliasLinesAreWrittenOnlyInsideAUnitTestHost)
{
    ClassTemplate classTemplate("View", "UIView", TargetRuntime::iOS);
    // View is given twice and only its NSView alias is written. MyButton is given last but written
    // first, so the output does not follow the order of this list.
    classTemplate.aliases() = {{"View", "UIView"}, {"View", "NSView"}, {"MyButton", "UIButton"}};
    const auto suffix = std::string(" // This line generated only when running Tests");

    EXPECT_EQ(body(classTemplate),
              (std::vector<std::string>{"", "import UIKit", "", "class View: UIView {", "}", ""}));

    // The same template is rendered again after the switch, which shows that the flag is read when
    // rendering and not when the template is built. The aliases form a block of their own, closed
    // by one blank line.
    qo::RuntimeInfo::setUnitTesting(true);
    EXPECT_EQ(body(classTemplate), (std::vector<std::string>{"", "import UIKit", "",
                                                             "typealias MyButton = UIButton" + suffix,
                                                             "typealias View = NSView" + suffix, "",
                                                             "class View: UIView {", "}", ""}));
}

TEST_F(ClassTemplateTest, MethodsWithNothingToWriteAreLeftOutAndOthersGetOneBlankLineEach)
{
    ClassTemplate classTemplate("View", "UIView", TargetRuntime::iOS);
    // An override that would only call super changes nothing in the class, so it is expected to
    // vanish along with its blank line.
    MethodTpl onlySuperCall("layoutSubviews", std::nullopt, AccessLevel::internal);
    onlySuperCall.setOverride(true);
    onlySuperCall.setSuperCall(SourceCode::expand("super.[*]()", {SourceCode::methodName("layoutSubviews")}));
    MethodTpl setupUI("setupUI", std::nullopt, AccessLevel::private_);
    setupUI.addStatements(std::vector<CodeUnitPtr>{
        std::make_shared<CodeUnit>(SourceIdentity::make("n", "isHidden", SourceCode::expand("[*] = [*]", {SourceCode::propertyName("isHidden"), SourceCode::booleanValue(true)})))});
    classTemplate.methods().emplace_back(onlySuperCall);
    classTemplate.methods().emplace_back(setupUI);

    const auto lines = Generator::render(classTemplate, test::pinnedSettings());
    const auto written = texts(lines);
    // Skips the ten lines up to the class line. A blank line goes before the method and none after
    // it, and the statements also get a blank line ahead of them although there is no super call
    // above.
    EXPECT_EQ(std::vector<std::string>(written.begin() + 10, written.end()),
              (std::vector<std::string>{"class View: UIView {", "", "   private func setupUI() {", "",
                                        "      isHidden = true", "   }", "}", ""}));
    EXPECT_EQ(lines[14]->nodeID(), "n");
    EXPECT_EQ(lines[14]->attributeID(), "isHidden");
}

TEST_F(ClassTemplateTest, TheFileHoldsTheRenderedLinesEachEndedByALineFeed)
{
    ClassTemplate classTemplate("View", "UIView", TargetRuntime::iOS);
    MethodTpl layout("layoutSubviews", std::nullopt, AccessLevel::internal);
    layout.setOverride(true);
    layout.setSuperCall(SourceCode::expand("super.[*]()", {SourceCode::methodName("layoutSubviews")}));
    // The name serves as both attribute id and property name, so a rendered line can be traced
    // back to the statement that made it.
    const auto statement = [](std::string name) {
        return std::make_shared<CodeUnit>(SourceIdentity::make("n", name, SourceCode::expand("[*] = [*]", {SourceCode::propertyName(name), SourceCode::booleanValue(true)})));
    };
    layout.statementsTop().push_back(statement("isOpaque"));
    // The two conditions become nested ifs in list order, a outside b, which puts the statement
    // three levels deep inside the method.
    layout.addStatements(std::vector<StatementsGroup>{StatementsGroup(
        {statement("isHidden")}, {SourceCode::variableName("a"), SourceCode::variableName("b")})});
    classTemplate.methods().emplace_back(layout);

    const auto lines = Generator::render(classTemplate, test::pinnedSettings());
    const auto written = texts(lines);
    EXPECT_EQ(std::vector<std::string>(written.begin() + 10, written.end()),
              (std::vector<std::string>{"class View: UIView {", "", "   override func layoutSubviews() {",
                                        "      super.layoutSubviews()", "", "      isOpaque = true", "",
                                        "      if a {", "         if b {", "            isHidden = true", "         }",
                                        "      }", "   }", "}", ""}));
    const auto file = Generator::renderFile(classTemplate, test::pinnedSettings());
    ASSERT_EQ(file.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(file[i]->code().string(), lines[i]->code().string() + "\n");
        // The text grows by a line feed but the substrings stay equal, so the line feed is not a
        // token.
        EXPECT_EQ(file[i]->code().substrings(), lines[i]->code().substrings());
        EXPECT_EQ(file[i]->nodeID(), lines[i]->nodeID());
        EXPECT_EQ(file[i]->attributeID(), lines[i]->attributeID());
        EXPECT_EQ(file[i]->hasErrors(), lines[i]->hasErrors());
    }
    // Counting from the class line at 10, the super call is 13, isOpaque 15, the two ifs 17 and
    // 18, and this statement 19.
    EXPECT_EQ(lines[19]->attributeID(), "isHidden");

    // Laid out, the file has the same text before its lines are written and the same lines once asked for;
    // lines changed through the file are its text from then on.
    std::string joined;
    for (const auto& line : file)
        joined += line->code().string();
    auto laidOut = Generator::laidOutFile(classTemplate, test::pinnedSettings());
    EXPECT_FALSE(laidOut.isEmpty());
    EXPECT_EQ(laidOut.text(), joined);
    const auto copy = laidOut;
    // as_const picks the read-only contents(). The mutable one is left for the step below that
    // changes the lines.
    const auto& laidOutLines = std::as_const(laidOut).contents();
    ASSERT_EQ(laidOutLines.size(), file.size());
    for (std::size_t i = 0; i < file.size(); ++i) {
        EXPECT_EQ(laidOutLines[i]->code().string(), file[i]->code().string());
        EXPECT_EQ(laidOutLines[i]->code().substrings(), file[i]->code().substrings());
        EXPECT_EQ(laidOutLines[i]->nodeID(), file[i]->nodeID());
        EXPECT_EQ(laidOutLines[i]->attributeID(), file[i]->attributeID());
        EXPECT_EQ(laidOutLines[i]->hasErrors(), file[i]->hasErrors());
    }
    EXPECT_EQ(laidOut.text(), joined);
    // Compares pointers, not texts: the copy was taken before the lines were asked for and still
    // shares the same line objects.
    EXPECT_EQ(std::as_const(copy).contents().front(), laidOutLines.front()) << "written once for the file and its copies";
    // laidOutLines refers into laidOut, so the comparisons that use it come before this change.
    // The removed line is empty apart from its line feed, which makes the text one character
    // shorter.
    laidOut.contents().pop_back();
    EXPECT_EQ(laidOut.text(), joined.substr(0, joined.size() - file.back()->code().string().size()));
    EXPECT_EQ(copy.text(), joined) << "a copy made before keeps its lines";
    laidOut.releaseContents();
    EXPECT_TRUE(laidOut.isEmpty());
    EXPECT_EQ(laidOut.text(), "");
    EXPECT_TRUE(GeneratorFile().isEmpty());
}

TEST(GeneratorMemberLines, IndentEveryLineButBlankOnesAndClearTheErrorFlag)
{
    // The statement already begins with three spaces and memberLines adds three more, giving the
    // six expected below.
    auto statement = SourceIdentity::make("node", "attribute", SourceCode::whitespace("   ") + SourceCode::expand("[*] = [*]", {SourceCode::propertyName("x"), SourceCode::numericValue("1")}));
    statement->setHasErrors(true);
    const auto blank = SourceIdentity::make("node", SourceCode::empty());
    const auto members = Generator::memberLines({statement, blank}, test::pinnedSettings());
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->code().string(), "      x = 1");
    EXPECT_EQ(members[0]->nodeID(), "node");
    EXPECT_EQ(members[0]->attributeID(), "attribute");
    EXPECT_FALSE(members[0]->hasErrors());
    // The flag is cleared on a new line object only; the one passed in keeps its error.
    EXPECT_TRUE(statement->hasErrors());
    // A blank line needs no indent, so the same object comes back instead of a copy.
    EXPECT_EQ(members[1], blank);
}

}  // namespace
}  // namespace ondrix
