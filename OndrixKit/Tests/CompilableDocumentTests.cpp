// Documents whose literal conversion gives Swift that parses but does not compile: every file of such a
// document must compile alone and beside its siblings in one target.

#include "Support/CompilableSwift.h"
#include "Support/GenerationTestSupport.h"

#include "OndrixKit/Parsing/Elements/Base/SwiftNames.h"
#include "OndrixKit/Parsing/Elements/Base/TargetRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using test::generatedFixture;

// Each row gives a fixture, one file generated from it, texts that file must hold and texts it
// must not hold. The second list matters as much as the first: a correct new line could stand
// beside the broken old one, and only the forbidden text would show it.
TEST(CompilableDocuments, EachFixtureHasWhatCompilesAndNothingThatDoesNot)
{
    // Spaces and line ends inside the texts are part of the match. The forbidden "var menu " ends
    // in a space, so "var menu2 = NSPopUpButton()" passes while a variable named exactly "menu"
    // fails. In the same way "import App\n" hits only a whole import of "App" and not one whose
    // name merely begins so.
    const std::vector<test::FixtureFileCase> cases = {
        {"Compilable/SharedClassNames.storyboard", "ListViewController2.swift",
         {"class ListViewController2: UITableViewController {", "//  ListViewController2.swift"}, {}},
        {"Compilable/SharedClassNames.storyboard", "TableViewCell2.swift",
         {"class TableViewCell2: UITableViewCell {"}, {}},
        {"Compilable/InheritedNames.xib", "SearchBar.swift",
         {"   private lazy var nextKeyView2 = NSSearchField()", "   private lazy var menu2 = NSPopUpButton()",
          "   private lazy var customMenu = NSMenu()", "      menu2.menu = customMenu"},
         {"var nextKeyView ", "var menu "}},
        {"Compilable/HostileNames.xib", "View.swift",
         {"class View: UIView {", "   private lazy var default2 = UIView()", "   private lazy var class2 = UILabel()",
          "   private lazy var _2nd = UIView()", "   private lazy var _2 = UIView()",
          "   private lazy var setupUI2 = UIView()", "      addSubview(default2)"},
         {"var  =", "var default ", "var class ", "var _ ", "addSubview()", "Self", "Type()"}},
        {"Compilable/Modules.xib", "View.swift",
         {"import Lottie\nimport UIKit\n", "   private lazy var viewAnimationView = AnimationView()"},
         {"import App\n", "import Odd"}},
        {"Compilable/NamedColors.xib", "View.swift",
         {"      clipView.backgroundColor = NSColor(named: \"Paper\") ?? .clear",
          "      scrollView.backgroundColor = NSColor(named: \"Paper\") ?? .clear",
          "      box.fillColor = NSColor(named: \"Paper\") ?? .clear",
          "      box.borderColor = NSColor(named: \"Ink\") ?? .clear",
          "      textField.backgroundColor = NSColor(named: \"Paper\")\n",
          "      textField.textColor = NSColor(named: \"Ink\")\n"},
         {}},
        {"Compilable/PlaceholderCustomView.xib", "View.swift",
         {"class View: NSView {", "   private lazy var view2 = NSView()"}, {"NSCustomView"}},
        {"Compilable/Multipliers.xib", "View.swift",
         {"      view2.widthAnchor.constraint(equalTo: widthAnchor, multiplier: 1 / 3).isActive = true",
          "      view3.widthAnchor.constraint(equalTo: widthAnchor, multiplier: 1 / 3).isActive = true",
          "      view2.heightAnchor.constraint(equalTo: view2.widthAnchor, multiplier: 2 / 1).isActive = true",
          "      view3.heightAnchor.constraint(equalTo: view3.widthAnchor, multiplier: 16 / 9).isActive = true"},
         {}},
        {"Compilable/SymbolConfigurations.xib", "View.swift",
         {"      imageView1.preferredSymbolConfiguration = UIImage.SymbolConfiguration(pointSize: 20)\n",
          "      imageView3.preferredSymbolConfiguration = UIImage.SymbolConfiguration(font: UIFont(name: "
          "\"Avenir-Book\", size: 15) ?? UIFont.systemFont(ofSize: 15)).applying(UIImage.SymbolConfiguration("
          "weight: .bold))"},
         {"fatalError(\"owned\")", "setPreferredSymbolConfiguration", "scale: .", "weight: .)",
          "imageView2.preferredSymbolConfiguration"}},
    };
    test::expectFixtureFiles(cases);
}

// Numbers follow the order of the files, and the first class to use a name keeps it plain. With
// two classes called TableViewCell the first stays "TableViewCell" and the next becomes
// "TableViewCell2", even though another file stands between classes of the other shared name.
TEST(CompilableDocuments, ClassesSharingANameAreNumberedInFileOrderAndKeepTheirNamesWhenGeneratedAgain)
{
    // Read once, outside the loop, so both runs work on the same source object. Reading it again
    // for each run would hide numbering state that generation leaves behind in the source.
    const auto source = readGenerationSource(test::fixturePath("Compilable/SharedClassNames.storyboard").string());
    // The second run must give the same four names. A counter that outlived the first run would
    // show here as names with higher numbers.
    for (int run = 0; run < 2; ++run) {
        std::vector<std::string> names;
        for (const auto& file : generateFiles(source, test::pinnedSettings()).files)
            names.push_back(file.fileName);
        // Comparing whole vectors checks count, order and spelling together, so a file that is
        // added, dropped or moved fails as well as one that is renamed.
        EXPECT_EQ(names, (std::vector<std::string>{"ListViewController.swift", "TableViewCell.swift",
                                                   "TableViewCell2.swift", "ListViewController2.swift"}));
    }
}

// The fixtures are those of the first test, but here the files of a document are judged as one
// target, which also brings out clashes between siblings that no single file shows. A new fixture
// has to be added to both lists.
TEST(CompilableDocuments, FilesOfEachFixtureCompileTogether)
{
    for (const char* fixture : {"Compilable/SharedClassNames.storyboard", "Compilable/InheritedNames.xib",
                                "Compilable/HostileNames.xib", "Compilable/Modules.xib", "Compilable/NamedColors.xib",
                                "Compilable/PlaceholderCustomView.xib", "Compilable/Multipliers.xib",
                                "Compilable/SymbolConfigurations.xib"}) {
        // The loop runs the same expectation for each document, so the trace is what tells which
        // of them failed.
        SCOPED_TRACE(fixture);
        // Built anew for each fixture: two documents may both generate "View.swift", and sharing
        // one target would report clashes between unrelated classes.
        std::vector<std::pair<std::string, std::string>> target;
        for (const auto& file : generatedFixture(fixture).files)
            target.emplace_back(file.fileName, file.text());
        // Comparing with an empty list, rather than asking whether the result is empty, makes a
        // failure print the faults themselves.
        EXPECT_EQ(test::documentFaults(target), std::vector<std::string>{});
    }
}

// Leaving a bad value out of the code must not be silent. The first test forbids these values in
// the Swift text of the same fixture; this one requires an error that names each of them.
TEST(CompilableDocuments, HostileValuesAreRecordedWhereTheyAreLeftOut)
{
    // Kept in a variable because both lists of errors are taken from this one result: values
    // refused while writing code are among the encoding errors, those refused while reading among
    // the processing errors.
    const auto result = generatedFixture("Compilable/SymbolConfigurations.xib");
    const auto encoding = test::errorDescriptions(result.allEncodingErrors());
    const auto processing = test::errorDescriptions(result.allProcessingErrors());
    // Looks for a part of the message only, so the wording around the value may change without
    // breaking the test.
    const auto mentions = [](const std::vector<std::string>& errors, const std::string& text) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& error) { return error.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions(encoding, "fatalError")) << testing::PrintToString(encoding);
    // The single quotes belong to the searched text. They tie the match to the whole value: 'fat'
    // cannot be satisfied by a message about "fatalError".
    EXPECT_TRUE(mentions(processing, "'huge'")) << testing::PrintToString(processing);
    EXPECT_TRUE(mentions(processing, "'fat'")) << testing::PrintToString(processing);
}

// A word for which this check answers true cannot be used as a variable name as it stands, which
// is why the fixture with hostile names expects "default2" and "class2".
TEST(SwiftNames, KeywordsOfEveryKindAreReserved)
{
    // Case counts: "self" and "Self" are both reserved, and so is the lone underscore, which Swift
    // reads as a pattern and not as a name.
    for (const char* word : {"class", "func", "init", "let", "var", "default", "switch", "case", "return", "in",
                             "self", "Self", "super", "Any", "nil", "true", "is", "as", "try", "throws", "_"})
        EXPECT_TRUE(isSwiftKeyword(word)) << word;
    // Only whole words match, so "switchControl" is free although it begins with a keyword, and
    // "Default" is free because of its capital. "didSet", "get" and "set" have a meaning only in
    // certain places and may name a variable. The empty string is no keyword either, so this check
    // alone does not stop an empty name.
    for (const char* word : {"view", "Default", "label", "switchControl", "didSet", "get", "set", ""})
        EXPECT_FALSE(isSwiftKeyword(word)) << word;
}

// A generated variable with the name of an inherited member would redeclare it, so a true answer
// here means that the variable needs another name, as "nextKeyView2" in the fixture with inherited
// names.
TEST(SwiftNames, InheritedMembersFollowTheFrameworkClassAndItsSuperclasses)
{
    // Rows come in contrasts: "toolbar" is taken in NSWindow but free in NSView, and "view" is
    // taken in a view controller but free in UIView. A single list of names for all classes would
    // fail one side of each pair.
    const struct {
        TargetRuntime runtime;
        const char* frameworkClass;
        const char* name;
        bool isInherited;
    } cases[] = {
        {TargetRuntime::macOS, "NSView", "nextKeyView", true},
        {TargetRuntime::macOS, "NSTableCellView", "menu", true},        // from NSResponder
        {TargetRuntime::macOS, "NSTableCellView", "textField", true},
        {TargetRuntime::macOS, "NSOutlineView", "headerView", true},    // from NSTableView
        {TargetRuntime::macOS, "NSViewController", "view", true},
        {TargetRuntime::macOS, "NSWindow", "toolbar", true},
        {TargetRuntime::macOS, "NSView", "toolbar", false},
        {TargetRuntime::macOS, "NSLevelIndicator", "frame", true},      // placed as a view
        {TargetRuntime::macOS, "NSSplitViewController", "title", true}, // from NSViewController
        {TargetRuntime::iOS, "UIViewController", "view", true},
        {TargetRuntime::iOS, "UITableViewCell", "imageView", true},
        {TargetRuntime::iOS, "UIButton", "menu", true},
        {TargetRuntime::iOS, "AVPlayerViewController", "title", true},  // placed as a controller
        {TargetRuntime::iOS, "UIView", "view", false},
        {TargetRuntime::iOS, "UIView", "label", false},
        {TargetRuntime::iOS, "UIView", "description", true},            // from NSObject
    };
    // The class and member are printed on failure, since the values compared are only two
    // booleans.
    for (const auto& c : cases)
        EXPECT_EQ(isInheritedMember(c.runtime, c.frameworkClass, c.name), c.isInherited)
            << c.frameworkClass << "." << c.name;
}

}  // namespace
}  // namespace ondrix
