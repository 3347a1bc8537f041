#pragma once
// Generated files of small UIKit documents (made with generatedObjects), read back as lines, for the
// UIKit element tests.

#include "Support/GenerationTestSupport.h"

#include "OndrixKit/Generation/Generator/GeneratorFile.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ondrix::test {

// Generation as the command line runs it, outside a unit-test host: problems of the documents are
// recorded, not asserted.
class UIKitGenerationTest : public ::testing::Test {
protected:
    void SetUp() override;
};

// The file's lines without their line feeds.
std::vector<std::string> linesOf(const GeneratorFile& file);
// The non-empty lines of the body of the method whose declaration contains the text, without their
// leading spaces; none when there is no such method.
std::vector<std::string> methodBody(const GeneratorFile& file, std::string_view declaration);
// The error messages of the result, processing errors first.
std::vector<std::string> errorMessages(const GeneratorResult& result);

}  // namespace ondrix::test
