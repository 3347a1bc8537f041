/*
 * Generates a small document and reduces its single file to the pieces that control tests compare.
 * A table case goes through the same path, with its object text as the trace, and its set-up lines
 * and errors are then compared.
 */
#include "Support/UKControlTestSupport.h"

#include <algorithm>

namespace ondrix::test {

GeneratedObject generatedObject(std::string_view runtime, std::string_view objects)
{
    const auto result = generatedObjects(runtime, objects);
    GeneratedObject generated;
    // Errors are taken before the file count is checked, so they are filled in even when the early
    // return leaves the other fields empty.
    generated.errors = errorMessages(result);
    EXPECT_EQ(result.files.size(), 1u) << objects;
    // EXPECT_EQ does not stop the function, so this return keeps files[0] from being read when
    // there is no file.
    if (result.files.size() != 1)
        return generated;
    const auto& file = result.files[0];
    generated.setup = methodBody(file, "func setupUI()");
    generated.traitChanges = methodBody(file, "func traitCollectionDidChange(");
    generated.text = file.text();
    generated.lines = linesOf(file);
    return generated;
}

void expectSetup(const SetupCase& c, std::string_view runtime)
{
    SCOPED_TRACE(c.objects);
    const auto generated = generatedObject(runtime, c.objects);
    EXPECT_EQ(generated.setup, c.setup) << generated.text;
    EXPECT_EQ(generated.errors, c.errors);
}

bool containsLine(const std::vector<std::string>& lines, std::string_view line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string blackColor(std::string_view key)
{
    return std::string(R"(<color key=")") + std::string(key) + R"(" white="0" alpha="1" colorSpace="calibratedWhite"/>)";
}

}  // namespace ondrix::test
