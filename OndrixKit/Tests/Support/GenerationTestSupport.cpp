#include "Support/GenerationTestSupport.h"

#include "Support/DocumentFixtures.h"

#include "TestSupport/Corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace ondrix::test {

namespace {

const GeneratorFile* fileNamed(const GeneratorResult& result, const std::string& name)
{
    const auto file = std::find_if(result.files.begin(), result.files.end(),
                                   [&](const GeneratorFile& one) { return one.fileName == name; });
    return file == result.files.end() ? nullptr : &*file;
}

}  // namespace

EncodingSettings pinnedSettings()
{
    return EncodingSettings("Author", "Company", "Project", Date::fromTimeIntervalSince1970(1797249600), "en_GB",
                            "Europe/London");
}

std::filesystem::path fixturePath(const std::string& relative)
{
    return std::filesystem::path(ONDRIX_TEST_DIR) / "Fixtures" / relative;
}

std::string readFixture(const std::string& relative)
{
    std::ifstream stream(fixturePath(relative), std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

GenerationSource sourceFromText(const std::string& xml)
{
    return parseGenerationSource(Data(std::string_view(xml)));
}

GeneratorResult generatedObjects(std::string_view runtime, std::string_view objects)
{
    return generateFiles(sourceFromText(documentXML(runtime, "<objects>" + std::string(objects) + "</objects>")),
                         pinnedSettings());
}

GeneratorResult generatedFixture(const std::string& relative)
{
    return generateFiles(readGenerationSource(fixturePath(relative).string()), pinnedSettings());
}

void expectFixtureFiles(const std::vector<FixtureFileCase>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture + " -> " + c.file);
        const auto result = generatedFixture(c.fixture);
        const auto* file = fileNamed(result, c.file);
        ASSERT_NE(file, nullptr);
        const auto text = file->text();
        for (const auto& line : c.present)
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        for (const auto& line : c.absent)
            EXPECT_EQ(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

std::vector<std::filesystem::path> fixtureDocuments() { return testsupport::interfaceDocumentsUnder(fixturePath("")); }

std::vector<std::string> methodLines(const GeneratorFile& file, std::string_view name)
{
    std::vector<std::string> lines;
    std::istringstream text(file.text());
    const std::string opening = "func " + std::string(name) + "(";
    std::string line;
    std::string closing;
    while (std::getline(text, line)) {
        if (closing.empty()) {
            if (const auto at = line.find(opening); at != std::string::npos)
                closing = line.substr(0, line.find_first_not_of(' ')) + "}";
            continue;
        }
        if (line == closing)
            break;
        // The body is one three-space level deeper than the closing brace.
        const std::size_t bodyIndent = closing.size() - 1 + 3;
        lines.push_back(line.substr(std::min({bodyIndent, line.find_first_not_of(' '), line.size()})));
    }
    return lines;
}

std::vector<std::string> errorDescriptions(const std::vector<OndrixError>& errors)
{
    std::vector<std::string> texts;
    for (const auto& error : errors)
        texts.push_back(error.description());
    return texts;
}

}  // namespace ondrix::test
