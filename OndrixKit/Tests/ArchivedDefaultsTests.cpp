// A document writes an attribute only where it differs from the object IB archives; the generated code
// makes its objects with their Swift initializers, whose defaults differ. The code must build the
// interface the document describes (the corpus check is in CorpusTests).

#include "GenerationTestSupport.h"



#include <gtest/gtest.h>


namespace ondrix {
namespace {

TEST(ArchivedDefaults, TheCodeBuildsWhatTheDocumentLeavesToItsDefaults)
{
    const auto result = generateFiles(
        readGenerationSource(test::fixturePath("AppKitDefaults/ArchivedDefaults.xib").string()), test::pinnedSettings());
    ASSERT_EQ(result.files.size(), 1u);
    const auto text = result.files[0].text();
    for (const char* line : {
             // A label.
             "      textField.drawsBackground = false\n", "      textField.isBezeled = false\n",
             "      textField.isBordered = false\n", "      textField.isEditable = false\n",
             "      textField.isSelectable = false\n",
             // Scrollers and border: left out, as archived; given, as given.
             "      scrollView1.hasHorizontalScroller = true\n", "      scrollView1.hasVerticalScroller = true\n",
             "      scrollView1.borderType = .bezelBorder\n", "      scrollView2.hasHorizontalScroller = false\n",
             "      scrollView2.hasVerticalScroller = true\n", "      scrollView2.borderType = .noBorder\n",
             // No header view named.
             "      tableView.headerView = nil\n",
             // The column's custom data cell, attached.
             "   private lazy var tableColumnCell = ImageAndTextCell()\n",
             "      tableColumn.dataCell = tableColumnCell\n",
             // Return, Escape and Delete, in base 64 over several lines.
             "      button1.keyEquivalent = \"\\r\"\n", "      button2.keyEquivalent = \"\\u{1B}\"\n",
             "      button3.keyEquivalent = \"\\u{7F}\"\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    EXPECT_EQ(text.find("button4.keyEquivalent"), std::string::npos) << text;
    EXPECT_EQ(text.find("headerCell.isEditable"), std::string::npos) << "the table's own header cell" << text;
    const auto errors = test::errorDescriptions(result.allProcessingErrors());
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("*!"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace ondrix
