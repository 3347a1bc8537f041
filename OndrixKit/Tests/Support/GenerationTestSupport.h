#pragma once
// Pinned settings and fixture access for the generator's tests.

#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Generator/DocumentGeneration.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ondrix::test {

// Author "Author", company "Company", project "Project", 14 December 2026 in en_GB ("14/12/2026").
EncodingSettings pinnedSettings();

std::filesystem::path fixturePath(const std::string& relative);
std::string readFixture(const std::string& relative);

// A document from XML text, parsed as the pipeline parses a file.
GenerationSource sourceFromText(const std::string& xml);

// The files of a document of the runtime whose "objects" hold the body, generated with the pinned settings.
GeneratorResult generatedObjects(std::string_view runtime, std::string_view objects);

// The files of a fixture document, generated with the pinned settings.
GeneratorResult generatedFixture(const std::string& relative);

// A file of a fixture document: texts it holds and texts it must not.
struct FixtureFileCase {
    std::string fixture;
    std::string file;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};
// Generates each case's fixture and checks its file, under a trace naming both.
void expectFixtureFiles(const std::vector<FixtureFileCase>& cases);

// Every .xib and .storyboard under Tests/Fixtures, sorted.
std::vector<std::filesystem::path> fixtureDocuments();

// The lines inside the body of the file's method "func <name>(", without their indentation; empty when
// the file has no such method.
std::vector<std::string> methodLines(const GeneratorFile& file, std::string_view name);

// Each error's description, in order.
std::vector<std::string> errorDescriptions(const std::vector<OndrixError>& errors);

}  // namespace ondrix::test
