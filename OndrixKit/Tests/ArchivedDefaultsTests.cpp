// A document writes an attribute only where it differs from the object IB archives; the generated code
// makes its objects with their Swift initializers, whose defaults differ. The code must build the
// interface the document describes (the corpus check is in CorpusTests).

#include "Support/GenerationTestSupport.h"

#include "OndrixKit/Generation/Generator/Generator.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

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

const GeneratorFile* fileNamed(const GeneratorResult& result, const std::string& name)
{
    for (const auto& file : result.files) {
        if (file.fileName == name)
            return &file;
    }
    return nullptr;
}

TEST(ArchivedDefaults, ViewlessControllersGetAViewAndAViewOfItsOwnClassInsideIsMadeAsItsFrameworkClass)
{
    const auto source = readGenerationSource(test::fixturePath("AppKitDefaults/ViewlessAndNested.xib").string());
    const auto result = generateFiles(source, test::pinnedSettings());
    const struct {
        const char* file;
        std::vector<std::string> loadView;
    } controllers[] = {
        {"EmptyController.swift", {"", "view = NSView()"}},
        {"EmptyItem.swift", {"", "view = NSView()"}},
        {"EmptyPages.swift", {"", "view = NSView()"}},
        {"Split.swift", {}},
        // The controller's class inside its own loadView would be no view.
        {"Board.swift", {"", "view = NSView()"}},
    };
    for (const auto& c : controllers) {
        SCOPED_TRACE(c.file);
        const auto* file = fileNamed(result, c.file);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(test::methodLines(*file, "loadView"), c.loadView) << file->text();
    }
    const auto* tile = fileNamed(result, "Tile.swift");
    ASSERT_NE(tile, nullptr);
    const auto text = tile->text();
    EXPECT_NE(text.find("class Tile: NSView {"), std::string::npos) << text;
    EXPECT_NE(text.find("   private lazy var viewTile2 = NSView()\n"), std::string::npos) << text;
    EXPECT_NE(text.find("   private lazy var viewTile3 = NSView()\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" = Gauge()\n"), std::string::npos) << "another custom class stays" << text;
    EXPECT_EQ(text.find("Tile()"), std::string::npos) << text;
}

// The objects are made as their framework class only inside their own class's file: generating again, or
// generating the files of another class, makes them as the document has them.
TEST(ArchivedDefaults, AnObjectIsMadeAsItsFrameworkClassOnlyWhileItsClassIsGenerated)
{
    const auto source = readGenerationSource(test::fixturePath("AppKitDefaults/ViewlessAndNested.xib").string());
    const auto& document = source.document;
    Generator generator(document);
    const auto first = generator.generate(test::pinnedSettings(), false, std::nullopt);
    const auto second = generator.generate(test::pinnedSettings(), false, std::nullopt);
    ASSERT_EQ(first.files.size(), second.files.size());
    for (std::size_t index = 0; index < first.files.size(); ++index)
        EXPECT_EQ(first.files[index].text(), second.files[index].text());
    for (const auto& element : document->recursiveElements()) {
        if (const auto object = std::dynamic_pointer_cast<ObjectElement>(element)) {
            EXPECT_FALSE(object->isMadeAsFrameworkClass()) << object->objectID();
        }
    }
}

}  // namespace
}  // namespace ondrix
