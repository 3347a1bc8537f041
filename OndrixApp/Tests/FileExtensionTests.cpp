#include "OndrixApp/FileExtension.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

TEST(FileExtensionTest, OnlyTheExactRawValuesAreDocumentKinds)
{
    ASSERT_EQ(allFileExtensions.size(), 2u);
    EXPECT_EQ(rawValue(allFileExtensions[0]), "xib");
    EXPECT_EQ(rawValue(allFileExtensions[1]), "storyboard");
    for (FileExtension kind : allFileExtensions)
        EXPECT_EQ(fileExtension(rawValue(kind)), kind);
    for (std::string_view other : {"", "XIB", "Storyboard", ".xib", "xib ", "nib", "storyboardc"})
        EXPECT_EQ(fileExtension(other), std::nullopt) << other;
}

}  // namespace
}  // namespace ondrix
