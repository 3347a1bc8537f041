#include "GenerationTestSupport.h"

#include "DocumentFixtures.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace ondrix::test {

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

std::vector<std::filesystem::path> fixtureDocuments()
{
    std::vector<std::filesystem::path> documents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fixturePath(""))) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".xib" || extension == ".storyboard"))
            documents.push_back(entry.path());
    }
    std::sort(documents.begin(), documents.end());
    return documents;
}

}  // namespace ondrix::test
