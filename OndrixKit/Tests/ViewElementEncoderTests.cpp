/*
 * Generates a class from a small view tree and checks the order of its statements. membersOf cuts
 * the generated text down to the class members without constructors and blank lines, so one
 * comparison covers both the variables and setupUI. A second pass over the same file looks at the
 * node ID carried by the lines that attach a child to its parent.
 */
#include "Support/GenerationTestSupport.h"

#include "vynRuntime/RuntimeInfo.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

// The file's lines between the class line and the closing brace, without the constructors.
std::vector<std::string> membersOf(const GeneratorFile& file)
{
    std::vector<std::string> lines;
    std::string line;
    // A line is stored when its newline is reached, so text after the last newline would be left
    // out.
    for (const char c : file.text()) {
        if (c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    std::vector<std::string> members;
    bool inClass = false;
    bool inConstructor = false;
    for (const auto& text : lines) {
        if (text.rfind("class ", 0) == 0) {
            inClass = true;
            continue;
        }
        // Only an unindented "}" closes the class; closing braces of members carry three spaces
        // and pass through.
        if (!inClass || text == "}")
            continue;
        // The flag goes up before the line is considered and comes down after it, so the signature
        // and the closing "   }" of a constructor are both left out. Closing another member merely
        // clears a flag that is already false.
        if (text.find("init(") != std::string::npos || text.find("init?(") != std::string::npos)
            inConstructor = true;
        if (!inConstructor && !text.empty())
            members.push_back(text);
        if (text == "   }")
            inConstructor = false;
    }
    return members;
}

TEST(ViewElementEncoder, AParentsStatementsComeBeforeThoseOfItsSubviewsAndRecognizers)
{
    qo::RuntimeInfo::setUnitTesting(false);
    // The class view holds a view C with a label-like view L and a tap recognizer T attached to C.
    const auto source = readGenerationSource(test::fixturePath("Generation/ViewTree.xib").string());
    const auto result = generateFiles(source, test::pinnedSettings());
    ASSERT_EQ(result.files.size(), 1u);
    // Declarations and statements run in opposite directions: view3, the inner view, is declared
    // before view2, while in setupUI view2 is attached and configured before view3 gets its alpha.
    EXPECT_EQ(membersOf(result.files[0]), (std::vector<std::string>{
                                              "   private lazy var view3 = UIView()",
                                              "   private lazy var view2 = UIView()",
                                              "   private lazy var tapGestureRecognizer = UITapGestureRecognizer()",
                                              "   private func setupUI() {",
                                              "      addSubview(view2)",
                                              "      view2.addGestureRecognizer(tapGestureRecognizer)",
                                              "      view2.addSubview(view3)",
                                              "      view2.isHidden = true",
                                              "      view3.alpha = 0.5",
                                              "   }",
                                          }));
    for (const auto& line : result.files[0].contents()) {
        const auto& text = line->code().string();
        if (text.find("addSubview(view3)") != std::string::npos || text.find("addGestureRecognizer") != std::string::npos) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(line->nodeID().rfind("view:", 0), 0u) << "made for the parent view: " << line->nodeID();
        }
    }
}

}  // namespace
}  // namespace ondrix
