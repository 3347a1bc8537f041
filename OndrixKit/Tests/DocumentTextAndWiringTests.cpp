// What a document says about its objects' text and wiring reaches the code: a note for translators is no
// text, a controller's "view" outlet gives it its view, every key equivalent and button type arrives, and a
// URL keeps its scheme. An action reaches the object its file makes, a double click stays one, an empty
// modifier mask stays empty, a statement survives an unknown attribute beside what it reads, and a system
// menu is declared as Swift 6 reads it. Each fixture holds one kind, with an object of that kind generated
// as a class of its own where the toolkit makes one.

#include "Support/CompilableSwift.h"
#include "Support/GenerationTestSupport.h"
#include "Support/TextTestSupport.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

TEST(DocumentTextAndWiring, EachFixtureWritesWhatTheDocumentSays)
{
    const std::vector<test::FixtureFileCase> cases = {
        {"Text/LocalizerComments.xib", "View.swift",
         {"      label1.text = \"Will use the remembered master key.\"\n", "      textField.text = \"MyPasswords\"\n",
          "      textView.text = \"Notes go here\"\n",
          "         mutableAttributedText.append(NSAttributedString(string: \"Styled\", attributes: nil))\n"
          "         label2.attributedText = mutableAttributedText\n"},
         {"Hint shown", "Default name", "Not the text", "Placeholder of the notes", "label1.attributedText",
          "textField.attributedText", "textView.attributedText"}},
        {"Text/LocalizerComments.xib", "Label.swift",
         {"class Label: UILabel {", "      text = \"On its own\"\n"}, {"class of its own", "attributedText"}},
        {"Controllers/OutletView.xib", "SigningInfoViewController.swift",
         {"   private lazy var message = NSTextField()\n", "   private lazy var customView = NSView()\n",
          "   override func loadView() {\n\n      view = customView\n   }\n", "      customView.addSubview(message)\n",
          "      customView.frame = CGRect(x: 0, y: 0, width: 240, height: 80)\n",
          "      message.stringValue = \"Signed by a known developer\"\n",
          "      message.leadingAnchor.constraint(equalTo: customView.leadingAnchor, constant: 20).isActive = true\n"},
         {"view = NSView()", "var view "}},
        // The outlet's view keeps its own file.
        {"Controllers/OutletView.xib", "SigningInfoView.swift",
         {"class SigningInfoView: NSView {", "      addSubview(message)\n"}, {}},
        {"Controllers/OutletView.xib", "EmptyViewControllerViewController.swift", {"      view = NSView()\n"}, {}},
        // An outlet to an object that is no view leaves the controller with an empty one.
        {"Controllers/OutletView.xib", "OwnerViewControllerViewController.swift", {"      view = NSView()\n"}, {}},
        {"Menus/KeyEquivalents.xib", "Menu.swift",
         {"NSMenuItem(title: \"New Paragraph\", action: nil, keyEquivalent: \"\\r\")\n",
          "NSMenuItem(title: \"Zoom Out\", action: nil, keyEquivalent: \"\\u{1B}\")\n",
          "NSMenuItem(title: \"Select Next Tab\", action: nil, keyEquivalent: \"\\t\")\n",
          "NSMenuItem(title: \"Delete\", action: #selector(NSText.delete(_:)), keyEquivalent: \"\\u{08}\")\n",
          "NSMenuItem(title: \"Broken\", action: nil, keyEquivalent: \"\")\n",
          "NSMenuItem(title: \"Copy\", action: nil, keyEquivalent: \"c\")\n",
          "      menuEditItemNewParagraph.keyEquivalentModifierMask = [.command]\n"},
         {"/w==", "DQ", "keyEquivalent = "}},
        {"AKControls/AcceleratorButtons.xib", "View.swift",
         {"      if #available(macOS 10.10.3, *) {\n         button1.setButtonType(.multiLevelAccelerator)\n      }\n",
          "      if #available(macOS 10.10.3, *) {\n         button1.maxAcceleratorLevel = 5\n      }\n",
          // The accelerator flag wins over the push-in one.
          "      if #available(macOS 10.10.3, *) {\n         button2.setButtonType(.accelerator)\n      }\n"},
         {".momentaryLight", "\n      button1.setButtonType", "\n      button1.maxAcceleratorLevel"}},
        {"AKControls/AcceleratorButtons.xib", "Button.swift",
         {"class Button: NSButton {",
          "      if #available(macOS 10.10.3, *) {\n         setButtonType(.multiLevelAccelerator)\n      }\n",
          "      if #available(macOS 10.10.3, *) {\n         maxAcceleratorLevel = 3\n      }\n"},
         {".momentaryLight"}},
        {"AKControls/PathControls.xib", "View.swift",
         {"      pathControl1.url = URL(string: \"file:///Applications/\")\n",
          "      pathControl2.url = URL(fileURLWithPath: \"/Library/Application Support\")\n"},
         {"URL(fileURLWithPath: \"file:", "URL(string: \"file:///Applications/\")!"}},
        {"AKControls/PathControls.xib", "PathControl.swift",
         {"class PathControl: NSPathControl {", "      url = URL(string: \"https://example.com/a%20b\")\n"}, {}},
        // A nil target would leave the first button to the responder chain, which reaches the controller
        // only while the focus is in its view; the First Responder and an object of no file stay nil.
        {"Storyboard/ControllerActions.storyboard", "PanelViewController.swift",
         {"      button1.target = self\n      button1.action = Selector(\"openPanel:\")\n",
          "      button2.target = nil\n      button2.action = Selector(\"copy:\")\n",
          "      button3.target = nil\n      button3.action = Selector(\"refresh:\")\n"},
         {"button1.target = nil"}},
        // The double click is no click; the button's trigger is none it has, and its action no click either.
        {"AppKitContainers/DoubleClickTable.xib", "ListView.swift",
         {"      tableView.target = self\n      tableView.action = Selector(\"select:\")\n"
          "      tableView.target = self\n      tableView.doubleAction = Selector(\"open:\")\n"},
         {"tableView.action = Selector(\"open:\")", "Selector(\"remove:\")", "button.target"}},
        // An item with a key equivalent starts with the Command modifier, which an empty mask takes away.
        {"Menus/EmptyModifierMasks.xib", "Menu.swift",
         {"NSMenuItem(title: \"Delete\", action: #selector(NSText.delete(_:)), keyEquivalent: \"\\u{08}\")\n",
          "      menuEditItemNext.keyEquivalentModifierMask = []\n",
          "      menuEditItemDelete.keyEquivalentModifierMask = []\n"},
         {"menuEditItemPlain.keyEquivalentModifierMask", "menuEditItemNew.keyEquivalentModifierMask"}},
        {"Layout/UnknownMaskAttribute.xib", "View.swift", {"      view2.autoresizingMask = [.maxXMargin, .minYMargin]\n"}, {}},
        {"Menus/ServicesMenu.xib", "Menu.swift",
         {"   private(set) lazy var menuServices = NSMenu(title: \"Services\")\n",
          "   private(set) lazy var menuNotes = NSMenu(title: \"Notes\")\n"},
         {"private (set)"}},
    };
    test::expectFixtureFiles(cases);
}

// What is left out is reported: notes for translators as any unread child is, a key equivalent that is not
// UTF-8 as a button's is. The files of each document compile together.
TEST(DocumentTextAndWiring, WhatIsLeftOutIsReportedAndTheFilesCompileTogether)
{
    const struct {
        const char* fixture;
        Lines messages;
    } cases[] = {
        {"Text/LocalizerComments.xib",
         {"Unknown elements(s) \"[userComments]attributedString\" for \"label\".",
          "Unknown elements(s) \"[userComments]attributedString\" for \"textField\".",
          "Unknown elements(s) \"[userComments]attributedString\" for \"label\".",
          "Unknown elements(s) \"[userComments]attributedString\" for \"textView\".",
          "Unknown elements(s) \"[userComments]attributedString\" for \"label\"."}},
        {"Controllers/OutletView.xib", {}},
        {"Menus/KeyEquivalents.xib", {"Unable to encode \"KeyEquivalentProperty\" from value: \"/w==\"."}},
        {"AKControls/AcceleratorButtons.xib", {}},
        {"AKControls/PathControls.xib", {}},
        {"Storyboard/ControllerActions.storyboard", {}},
        {"AppKitContainers/DoubleClickTable.xib", {"Unexpected value \"tripleAction\" for key \"trigger\"."}},
        {"Menus/EmptyModifierMasks.xib", {}},
        {"Layout/UnknownMaskAttribute.xib",
         {"Unknown attribute(s): \"bogus\" for element \"autoresizingMask\" type of \"AutoresizingMaskProperty\"."}},
        {"Menus/ServicesMenu.xib", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto result = test::generatedFixture(c.fixture);
        auto errors = result.allProcessingErrors();
        const auto encoding = result.allEncodingErrors();
        errors.insert(errors.end(), encoding.begin(), encoding.end());
        EXPECT_EQ(test::messagesOf(errors), c.messages);
        std::vector<std::pair<std::string, std::string>> target;
        for (const auto& file : result.files)
            target.emplace_back(file.fileName, file.text());
        EXPECT_EQ(test::documentFaults(target), Lines{});
    }
}

// The outlet's view is the root of its own file and a member of the controller's: neither file changes
// the other's when the document is generated again.
TEST(DocumentTextAndWiring, AViewOfItsOwnFileAndOfAControllerGivesTheSameFilesWhenGeneratedAgain)
{
    const auto source = readGenerationSource(test::fixturePath("Controllers/OutletView.xib").string());
    const auto texts = [&source] {
        Lines texts;
        for (const auto& file : generateFiles(source, test::pinnedSettings()).files)
            texts.push_back(file.fileName + "\n" + file.text());
        return texts;
    };
    const auto first = texts();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(texts(), first);
}

}  // namespace
}  // namespace ondrix
