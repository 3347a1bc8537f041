/*
 * Runs the parser and the Swift generator over whole interface documents and checks the generated
 * text against what the documents say. Three tests walk the corpus alone, in the folder that
 * ONDRIX_NEED_CORPUS names; the other tests that read documents go through
 * forEachReadableDocument, which adds the fixtures and skips what cannot be read. The two
 * CompilableSwift tests feed hand-written Swift to the fault checks, one of which the generated
 * code must then pass. Generation takes pinned settings, and each walk counts what it looked at
 * and expects more than zero, so an empty folder cannot pass as success.
 */
#include "Support/CompilableSwift.h"
#include "Support/GenerationTestSupport.h"
#include "Support/UIKitTestSupport.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Elements/Document/SceneElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/AKViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"
#include "OndrixKit/Parsing/Encoding/SourceCode.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include "vynFoundationTypes/QORTransformer.h"
#include "vynFoundationTypes/TagNode.h"

#include "TestSupport/Corpus.h"

#include "Foundation/URL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace ondrix {
namespace {

TEST(Corpus, EveryDocumentParsesIntoADocumentElement)
{
    ONDRIX_NEED_CORPUS(folder);
    int documents = 0;
    for (const auto& path : testsupport::interfaceDocumentsUnder(folder)) {
        SCOPED_TRACE(path.string());
        ++documents;
        qo::QORTransformer reader(URL::fileURLWithPath(path.string()));
        const auto root = reader.transform();
        // Declared outside the macro below, because EXPECT_NO_THROW puts its statement in a block
        // of its own.
        std::shared_ptr<DocumentElement> document;
        EXPECT_NO_THROW(document = DocumentElement::make(root));
        // A throw above is only recorded and leaves the pointer null. This assertion then ends the
        // whole test before the null is used, so the documents after it are not visited.
        ASSERT_NE(document, nullptr);
        // The element must keep the very node it was made from: pointers are compared here, not
        // contents.
        EXPECT_EQ(document->node(), root);
    }
    EXPECT_GT(documents, 0);
}

// Collects the object identifiers of the generated files, then walks the scenes and expects each
// view controller's identifier among them exactly once. Only this direction is checked: a file
// whose object is not a scene's controller is allowed.
TEST(Corpus, EveryViewControllerOfAStoryboardSceneGetsItsFile)
{
    ONDRIX_NEED_CORPUS(folder);
    int controllers = 0;
    for (const auto& path : testsupport::interfaceDocumentsUnder(folder)) {
        if (path.extension() != ".storyboard")
            continue;
        SCOPED_TRACE(path.string());
        const auto source = readGenerationSource(path.string());
        // Documents that isGenerated turns down are left out before their controllers are counted,
        // so no file is expected for them.
        if (!isGenerated(source))
            continue;
        std::vector<std::string> fileIDs;
        // The loop binds to a member of the temporary result, which keeps the whole result alive
        // until the loop ends.
        for (const auto& file : generateFiles(source, test::pinnedSettings()).files) {
            EXPECT_NE(file.text().find("class "), std::string::npos) << file.fileName;
            fileIDs.push_back(file.objectID);
        }
        for (const auto& scene : source.document->scenes()) {
            // A scene may come without an objects element, and the loop below would dereference
            // it.
            if (!scene->objects())
                continue;
            for (const auto& controller : scene->objects()->viewControllers()) {
                ++controllers;
                // A count of 1 rules out both a missing file and a second one. With the file
                // identifiers a, b, a, the controller a gives 2 and fails.
                EXPECT_EQ(std::count(fileIDs.begin(), fileIDs.end(), controller->objectID()), 1) << controller->objectID();
            }
        }
    }
    EXPECT_GT(controllers, 0);
}

// Picks the documents by a search of their raw text and then looks for the container tags in the
// error messages. An unknown child is reported with its key in brackets before its tag, as in
// "[textColor]color", so "[toolbar]" catches a bar that its controller did not take, whatever the
// bar's tag.
TEST(Corpus, ContainerControllersClaimTheirBars)
{
    ONDRIX_NEED_CORPUS(folder);
    // The space at the end asks for an opening tag with attributes: "<tabBarController id="
    // matches, while "</tabBarController>" does not. Being static, the pattern is built once.
    static const std::regex container("<(navigationController|tabBarController|pageViewController|splitViewController) ");
    int documents = 0;
    for (const auto& path : testsupport::interfaceDocumentsUnder(folder)) {
        std::ifstream file(path);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (!std::regex_search(text, container))
            continue;
        SCOPED_TRACE(path.string());
        ++documents;
        // Nothing catches an exception here, so a container document that cannot be read fails the
        // test instead of being skipped.
        const auto result = generateFiles(readGenerationSource(path.string()), test::pinnedSettings());
        for (const auto& message : test::errorMessages(result)) {
            for (const char* tag : {"navigationController", "tabBarController", "pageViewController",
                                    "splitViewController", "[navigationBar]", "[toolbar]", "[tabBar]"})
                EXPECT_EQ(message.find(tag), std::string::npos) << message;
        }
    }
    EXPECT_GT(documents, 0);
}

// The fixtures, and the corpus's documents when it is there (it must be when it is required).
std::vector<std::filesystem::path> fixtureAndCorpusDocuments()
{
    // The fixtures are always in the list, so the tests built on it still have input when there is
    // no corpus.
    auto documents = test::fixtureDocuments();
    if (const auto folder = testsupport::corpusFolder(ONDRIX_SOURCE_DIR)) {
        const auto corpus = testsupport::interfaceDocumentsUnder(*folder);
        documents.insert(documents.end(), corpus.begin(), corpus.end());
    } else if (testsupport::corpusRequired()) {
        // This records a failure but does not return: the fixtures are still handed out and
        // checked.
        ADD_FAILURE() << "no corpus next to the source tree and ONDRIX_REQUIRE_CORPUS=1";
    }
    // Fixtures and corpus are merged into one order by path, so a run does not depend on the order
    // in which the folders were listed.
    std::sort(documents.begin(), documents.end());
    return documents;
}

// Each row pairs a piece of the expected message with a Swift sample that holds one fault. The
// samples after the loop come close to a fault: a local b beside a stored b, a b in each of two
// classes, a lone dot inside a string or a comment. The first of them also imports AppKit after
// UIKit, and its NSFont line is the fifteenth line of the string, hence the "15:" in the expected
// text.
TEST(CompilableSwift, EachFaultIsFound)
{
    // The fault text is searched for inside the message, so a row can name just the rule, like
    // "redeclares", or the member as well, like "redeclares NSView.nextKeyView".
    const struct {
        const char* fault;
        const char* swift;
    } cases[] = {
        {"bare case", "import UIKit\nclass A: UIView {\n   func f() {\n      x.image = y.withRenderingMode(.)\n   }\n}\n"},
        {"bare case", "import AppKit\nlet m = NSMatrix(frame: .zero, mode: ., cellClass: nil)\n"},
        {"own name", "import UIKit\nclass AVPlayerViewController: AVPlayerViewController {\n}\n"},
        {"two stored properties",
         "import AppKit\nclass A: NSView {\n   private lazy var choice = NSButton()\n"
         "   private lazy var choice = NSPopUpButton()\n}\n"},
        {"redeclares", "import UIKit\nclass A: UIViewController {\n   private lazy var tabBarItem = UITabBarItem()\n}\n"},
        {"redeclares", "import AppKit\nclass W: NSWindow {\n   private lazy var toolbar = NSToolbar()\n}\n"},
        {"Any()", "import UIKit\nclass A: UIView {\n   private lazy var tap = Any()\n}\n"},
        {"NSFont under UIKit", "import UIKit\nlet f = UIFont.systemFont(ofSize: NSFont.systemFontSize(for: .mini))\n"},
        {"UIKit class under AppKit", "import AppKit\nclass Footer: UICollectionReusableView {\n}\n"},
        {"redeclares NSView.nextKeyView", "import AppKit\nclass A: NSView {\n   private lazy var nextKeyView = NSSearchField()\n}\n"},
        {"redeclares NSTableCellView.menu", "import AppKit\nclass A: NSTableCellView {\n   private lazy var menu = NSMenu()\n}\n"},
        {"redeclares UITableViewCell.imageView",
         "import UIKit\nclass A: UITableViewCell {\n   private lazy var imageView = UIImageView()\n}\n"},
        {"empty name", "import UIKit\nclass A: UIView {\n   private lazy var  = UIView()\n}\n"},
        {"empty name", "import UIKit\nclass A: UIView {\n   func f() {\n      addSubview()\n   }\n}\n"},
        {"empty name", "import UIKit\nclass A: UIView {\n   func f() {\n      .isHidden = true\n   }\n}\n"},
        {"keyword name default", "import UIKit\nclass A: UIView {\n   private lazy var default = UIView()\n}\n"},
        {"keyword name Self", "import UIKit\nclass Self: UIView {\n}\n"},
        {"NSCustomView as a class", "import AppKit\nclass A: NSCustomView {\n}\n"},
        {"optional colour into NSClipView.backgroundColor",
         "import AppKit\nclass A: NSView {\n   private lazy var clip = NSClipView()\n   func f() {\n"
         "      clip.backgroundColor = NSColor(named: \"Paper\")\n   }\n}\n"},
        {"optional colour into NSBox.fillColor",
         "import AppKit\nclass A: NSBox {\n   func f() {\n      fillColor = NSColor(named: \"Paper\")\n   }\n}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.swift);
        const auto faults = test::compileFaults(c.swift);
        // Exactly one fault is asked for, so a sample that sets off a second rule fails as well as
        // one that sets off none. The assertion also guards the index below.
        ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
    // What looks close but compiles.
    EXPECT_EQ(test::compileFaults("import UIKit\nclass A: UIView {\n   private lazy var b = UIButton()\n"
                                  "   func f() {\n      let b = 1.5\n      b.title = \"a . b\" // see .\n"
                                  "      c.frame = .zero\n      let view = d\n   }\n}\n"
                                  "class B: UIView {\n   private lazy var b = UIButton()\n}\n"
                                  "import AppKit\nlet f = NSFont.systemFont(ofSize: 1)\n"),
              std::vector<std::string>{"15: NSFont under UIKit: let f = NSFont.systemFont(ofSize: 1)"});
    EXPECT_EQ(test::compileFaults("import AppKit\nclass A: NSView {\n   private lazy var clip = NSClipView()\n"
                                  "   private lazy var field = NSTextField()\n   private lazy var default2 = NSView()\n"
                                  "   func f() {\n      clip.backgroundColor = NSColor(named: \"P\") ?? .clear\n"
                                  "      field.backgroundColor = NSColor(named: \"P\")\n      addSubview(default2)\n"
                                  "   }\n}\n"),
              std::vector<std::string>{});
}

// The class name decides, not the file name: Cell stands in Cell.swift and in Cell-2.swift and
// gives one fault, while Cell2 is a different class. The message names the files in the order they
// were passed.
TEST(CompilableSwift, TwoFilesOfOneDocumentDeclaringOneClassAreFound)
{
    const auto faults = test::documentFaults({{"Cell.swift", "import UIKit\n\nclass Cell: UITableViewCell {\n}\n"},
                                              {"Cell-2.swift", "import UIKit\n\nclass Cell: UITableViewCell {\n}\n"},
                                              {"Cell2.swift", "import UIKit\n\nclass Cell2: UITableViewCell {\n}\n"}});
    EXPECT_EQ(faults, std::vector<std::string>{"class Cell declared in Cell.swift and in Cell-2.swift"});
}

// Runs the check on every fixture and corpus document that reads, under the document's trace.
template <class Check>
void forEachReadableDocument(Check check)
{
    for (const auto& path : fixtureAndCorpusDocuments()) {
        SCOPED_TRACE(path.string());
        // Declared before the try block so that the check can run after it.
        GenerationSource source;
        try {
            source = readGenerationSource(path.string());
        } catch (const std::exception&) {
            // A document that does not read is skipped without a failure. The counters in the
            // calling tests notice when nothing at all was read.
            continue;
        }
        // The check stands outside the try block, so an exception thrown by the generator is not
        // mistaken for an unreadable document and fails the test.
        check(path, source);
    }
}

// All files of one document go into one target: each must compile, and together they declare each
// class once.
TEST(Corpus, GeneratedSwiftOfEveryFixtureAndDocumentHasNoCompileFault)
{
    int files = 0;
    forEachReadableDocument([&](const std::filesystem::path&, const GenerationSource& source) {
        // File names with their texts, gathered for the whole document first, because a class
        // declared twice shows only when the files are seen together.
        std::vector<std::pair<std::string, std::string>> target;
        for (const auto& file : generateFiles(source, test::pinnedSettings()).files) {
            ++files;
            target.emplace_back(file.fileName, file.text());
        }
        for (const auto& fault : test::documentFaults(target))
            ADD_FAILURE() << fault;
    });
    EXPECT_GT(files, 0);
}

// Every key equivalent of a document, as the Swift literal the code must hold.
std::vector<std::string> keyEquivalentLiterals(const qo::TagNode& root)
{
    // Walks the tree with a stack of its own instead of recursion. The literals come out in no
    // useful order, which is enough here, as each is looked up in the text separately. The stack
    // borrows plain pointers, valid while the caller keeps the root.
    std::vector<std::string> literals;
    std::vector<const qo::TagNode*> pending = {&root};
    while (!pending.empty()) {
        const auto* node = pending.back();
        pending.pop_back();
        // The first of two spellings: an attribute on the element itself. An empty value stands
        // for no key equivalent and adds nothing.
        if (const auto* value = node->attributes().find("keyEquivalent"); value && !value->empty())
            literals.push_back(SourceCode::stringValue(*value).string());
        const auto* key = node->attributes().find("key");
        // The second spelling is a child string element whose key is "keyEquivalent", with the
        // characters as its text, either plain or in base64.
        if (node->tag().name() == "string" && key && *key == "keyEquivalent" && node->text()) {
            const auto* base64 = node->attributes().find("base64-UTF8");
            // The node's text is a view; decoded, it is a string of its own, kept here while it is read.
            const bool isBase64 = base64 && isYes(*base64);
            const std::optional<std::string> decoded = isBase64 ? decodedBase64Text(*node->text()) : std::nullopt;
            // Without a decoded string the view is empty too, so the element adds no literal. Both
            // spellings go through SourceCode::stringValue, so quotes and control characters are
            // escaped before the literal is compared with the code.
            const std::optional<std::string_view> text = isBase64 ? std::optional<std::string_view>(decoded) : node->text();
            if (text && !text->empty())
                literals.push_back(SourceCode::stringValue(*text).string());
        }
        for (const auto& child : node->tagNodes())
            pending.push_back(child.get());
    }
    return literals;
}

// The scroll view tags of a document once for each file that writes them: a view that a controller's
// "view" outlet names is written in its own file and again in the controller's.
std::vector<const qo::TagNode*> writtenScrollViews(const GenerationSource& source)
{
    std::vector<const qo::TagNode*> scrollViews;
    // Appends the scroll views at or below a root. The walk goes on into a scroll view's own
    // children, so a nested one is listed too.
    const auto collect = [&scrollViews](const qo::TagNode& root) {
        std::vector<const qo::TagNode*> pending = {&root};
        while (!pending.empty()) {
            const auto* node = pending.back();
            pending.pop_back();
            if (node->tag().name() == "scrollView")
                scrollViews.push_back(node);
            for (const auto& child : node->tagNodes())
                pending.push_back(child.get());
        }
    };
    // One pass over the whole document, then one more over each view that a controller's outlet
    // names. A scroll view inside a view that two controllers name is therefore listed three
    // times.
    collect(*source.document->node());
    for (const auto& controller : source.document->context()->elementsOf<AKViewControllerElement>()) {
        if (const auto& view = controller->outletView())
            collect(*view->node());
    }
    return scrollViews;
}

int countMatches(const std::string& text, const std::regex& pattern)
{
    // Counts matches that do not overlap. A default-made iterator marks the end of the sequence.
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

// A document writes an attribute only where it differs from the object IB archives: the code must make
// up for its objects' Swift initializers.
TEST(Corpus, TextFieldsScrollersAndKeyEquivalentsAreThoseOfTheDocuments)
{
    int keyEquivalents = 0;
    forEachReadableDocument([&](const std::filesystem::path&, const GenerationSource& source) {
        if (!isGenerated(source))
            return;
        // The texts of the document's files are joined, so the checks below hold for the document
        // as a whole and do not say which file a line came from.
        std::string text;
        for (const auto& file : generateFiles(source, test::pinnedSettings()).files)
            text += file.text();

        // Every key equivalent reaches the code.
        for (const auto& literal : keyEquivalentLiterals(*source.document->node())) {
            ++keyEquivalents;
            // The value may be assigned to a property or passed as an argument of an initializer,
            // so either spelling counts.
            const bool found = text.find("keyEquivalent = " + literal) != std::string::npos ||
                               text.find("keyEquivalent: " + literal) != std::string::npos;
            EXPECT_TRUE(found) << literal;
        }

        // No text field keeps NSTextField()'s editable, selectable, bezeled look with a background.
        static const std::regex field(R"(var (\w+) = NS(?:Secure|Search|Token)?TextField\(\))");
        // Takes the variable name from declarations with an empty argument list: "var title =
        // NSSearchField()" gives "title". The iterator points into the text, which must not change
        // during the loop.
        for (std::sregex_iterator match(text.begin(), text.end(), field), end; match != end; ++match) {
            const std::string name = (*match)[1];
            for (const char* flag : {".isEditable = ", ".isSelectable = ", ".drawsBackground = "})
                EXPECT_NE(text.find(name + flag), std::string::npos) << name << flag;
            // Either property settles the frame around the field, so one of the two is enough.
            EXPECT_TRUE(text.find(name + ".isBezeled = ") != std::string::npos ||
                        text.find(name + ".isBordered = ") != std::string::npos)
                << name;
        }

        // Each AppKit scroll view's scrollers are the document's: there unless it says "NO".
        if (source.document->context()->runtime() != TargetRuntime::macOS)
            return;
        // Index 0 is the vertical axis and index 1 the horizontal one, in both arrays.
        int shown[2] = {0, 0};
        int hidden[2] = {0, 0};
        for (const auto* scrollView : writtenScrollViews(source)) {
            for (int axis = 0; axis < 2; ++axis) {
                const auto* flag = scrollView->attributes().find(axis == 0 ? "hasVerticalScroller" : "hasHorizontalScroller");
                // The condition picks the array and the axis picks its slot. A missing attribute
                // counts as shown: a scroll view with hasVerticalScroller="NO" and no horizontal
                // attribute adds one to hidden[0] and one to shown[1].
                ++(flag && *flag == "NO" ? hidden : shown)[axis];
            }
        }
        // The counts must match exactly, so a scroll view whose scroller is never set fails, and
        // so does one that is set twice.
        EXPECT_EQ(countMatches(text, std::regex(R"(\.hasVerticalScroller = true)")), shown[0]);
        EXPECT_EQ(countMatches(text, std::regex(R"(\.hasVerticalScroller = false)")), hidden[0]);
        EXPECT_EQ(countMatches(text, std::regex(R"(\.hasHorizontalScroller = true)")), shown[1]);
        EXPECT_EQ(countMatches(text, std::regex(R"(\.hasHorizontalScroller = false)")), hidden[1]);
    });
    EXPECT_GT(keyEquivalents, 0);
}

// Compares three runs. The second uses the same source again and would differ if generating
// changed it; the third reads the document anew and would differ if the output hung on the state
// of one reading.
TEST(Corpus, RegenerationGivesTheSameFilesAndErrors)
{
    int files = 0;
    forEachReadableDocument([&](const std::filesystem::path& path, const GenerationSource& source) {
        const auto first = generateFiles(source, test::pinnedSettings());
        files += static_cast<int>(first.files.size());
        const auto again = generateFiles(source, test::pinnedSettings());
        const auto fresh = generateFiles(readGenerationSource(path.string()), test::pinnedSettings());
        for (const auto* other : {&again, &fresh}) {
            // Inside the lambda a failed assertion leaves only this document's check, and the walk
            // goes on. It must come before the loop, which indexes both lists by the first one's
            // size.
            ASSERT_EQ(first.files.size(), other->files.size());
            for (std::size_t i = 0; i < first.files.size(); ++i) {
                // Files are compared position by position, so the same files in another order fail
                // too.
                EXPECT_EQ(first.files[i].fileName, other->files[i].fileName);
                EXPECT_EQ(first.files[i].text(), other->files[i].text());
            }
            // Errors are compared through their descriptions, in the order in which they were
            // reported.
            EXPECT_EQ(test::errorDescriptions(first.allProcessingErrors()), test::errorDescriptions(other->allProcessingErrors()));
            EXPECT_EQ(test::errorDescriptions(first.allEncodingErrors()), test::errorDescriptions(other->allEncodingErrors()));
        }
    });
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace ondrix
