#include "vynFoundationExtensions/BundleExtensions.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

Bundle sampleBundle() { return Bundle(ONDRIX_TEST_DIR "/Fixtures/SampleBundle"); }

TEST(BundleExtensionsTests, KeysReadTheInformationFile) {
    EXPECT_EQ(bundleKeyFromRawValue("CFBundleVersion"), Bundle::Key::CFBundleVersion);
    EXPECT_EQ(bundleKeyFromRawValue("CFBundleShortVersionString"), Bundle::Key::CFBundleShortVersionString);
    EXPECT_EQ(bundleKeyFromRawValue("cfbundleversion"), std::nullopt);

    auto bundle = sampleBundle();
    EXPECT_EQ(value(bundle, Bundle::Key::CFBundleVersion), "57");
    EXPECT_EQ(value(bundle, Bundle::Key::CFBundleShortVersionString), "2.1");
    EXPECT_EQ(bundle.bundleIdentifier(), "qo.ondrix.sample");
    EXPECT_EQ(value(Bundle("/no/such/bundle"), Bundle::Key::CFBundleVersion), std::nullopt);
}

TEST(BundleExtensionsTests, FilesAreFoundByNameAndExtension) {
    auto bundle = sampleBundle();
    EXPECT_EQ(urlForFile(bundle, "Acknowledgments.json").path(), bundle.resourcePath() + "/Acknowledgments.json");
    EXPECT_EQ(urlForFile(bundle, "README").lastPathComponent(), "README");
    EXPECT_EQ(urlForResource(bundle, "README", "").lastPathComponent(), "README");
    EXPECT_EQ(urlForFile(bundle, "Demo.xib", "Showcase")->path(), bundle.resourcePath() + "/Showcase/Demo.xib");
    EXPECT_EQ(urlForFile(bundle, "Demo.xib", "Elsewhere"), std::nullopt);
    EXPECT_EQ(urlForFile(bundle, "Demo.xib", ""), std::nullopt);
}

TEST(BundleExtensionsTests, MissingResourcesNameWhatWasLookedFor) {
    struct Case {
        const char* file;
        const char* name;
        const char* extension;
    } cases[] = {{"Missing.json", "Missing", "json"}, {"NoDot", "NoDot", ""}, {"archive.tar.gz", "archive.tar", "gz"}};
    for (const auto& c : cases) {
        try {
            urlForFile(Bundle("/no/such/bundle"), c.file);
            ADD_FAILURE() << "found " << c.file;
        } catch (const BundleError& error) {
            EXPECT_EQ(error.name(), c.name);
            EXPECT_EQ(error.extension(), c.extension);
        }
    }
    EXPECT_THROW(urlForResource(sampleBundle(), "Acknowledgments", "xml"), BundleError);
}

TEST(BundleExtensionsTests, LocationStatusTexts) {
    const std::pair<int, const char*> cases[] = {{0, "notDetermined"}, {1, "restricted"},       {2, "denied"},
                                                 {3, "authorizedAlways"}, {4, "authorizedWhenInUse"}, {7, "unknown"},
                                                 {-1, "unknown"}};
    for (auto [raw, text] : cases) EXPECT_EQ(description(static_cast<CLAuthorizationStatus>(raw)), text) << raw;
    EXPECT_EQ(defaultFileManager(), FileManager::defaultManager());
}

} // namespace
} // namespace qo
