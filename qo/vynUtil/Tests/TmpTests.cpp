/*
 * Checks the shape and freshness of temporary paths with `TMPDIR` pointed at a known folder.
 */
#include "vynUtil/Tmp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace qo {
namespace {

TEST(TmpTests, PathsAreFreshNamesInTheTemporaryFolder) {
    const char* saved = std::getenv("TMPDIR");
    // Copied because `setenv` may invalidate the pointer that `getenv` returned.
    std::string previous = saved ? saved : "";
    setenv("TMPDIR", "/var/tmp/qo-tests/", 1);
    EXPECT_EQ(Tmp::directoryPath(), "/var/tmp/qo-tests/");

    auto named = Tmp::path("doc");
    EXPECT_TRUE(named.starts_with("/var/tmp/qo-tests/doc-")) << named;
    EXPECT_FALSE(named.ends_with("-"));
    EXPECT_NE(Tmp::path("doc"), named);

    auto both = Tmp::path("doc", "out.swift");
    EXPECT_TRUE(both.ends_with("-out.swift")) << both;
    auto bare = Tmp::path();
    // The last slash is the folder's own, so the path has no doubled slash and the name holds
    // none.
    EXPECT_EQ(bare.rfind('/'), std::string("/var/tmp/qo-tests").size());
    EXPECT_NE(bare[bare.rfind('/') + 1], '-');
    EXPECT_FALSE(std::filesystem::exists(bare));
    EXPECT_NE(Tmp::uniqueString(), Tmp::uniqueString());
    unsetenv("TMPDIR");
    EXPECT_EQ(Tmp::directoryPath(), "/tmp/");
    // If the variable wasn't set before, it is simply left unset.
    if (saved) setenv("TMPDIR", previous.c_str(), 1);
}

} // namespace
} // namespace qo
