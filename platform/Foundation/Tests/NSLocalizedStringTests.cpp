/*
 * Tests the lookup of translated text in tables on disk, and the choice of language from the
 * environment. Each test gets its own bundle folder with an English table and a shorter German
 * one, and begins with the locale variables unset. The variables and the reporter are shared by
 * the whole process, so SetUp takes them over and TearDown has to let them go again.
 */
#include "Foundation/NSLocalizedString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

class NSLocalizedStringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            // The value is copied into a string before unsetenv, after which the pointer from
            // getenv may no longer be valid.
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
            unsetenv(name);
        }
        static int count = 0;
        // The process id and the counter keep parallel runs and successive tests out of each
        // other's folders.
        root_ = std::filesystem::temp_directory_path() / ("NSLocalizedStringTest-" + std::to_string(getpid()) + "-" +
                                                          std::to_string(++count));
        write("en", "Localizable", "# comments and blank lines are skipped\n\n"
                                   "greeting = Hello\n"
                                   "lines = one\\ntwo \\\\ three\n"
                                   "not a line\n"
                                   "english.only = English\n");
        write("de", "Localizable", "greeting = Hallo\r\n");
        // The reporter captures this fixture, so it must be cleared before the fixture goes.
        setLocalizationReporter([this](const std::string& message) { reports_.push_back(message); });
    }
    void TearDown() override
    {
        setLocalizationReporter(nullptr);
        // Clearing first drops variables that a test set but that did not exist before; saved_
        // brings back only the others.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        std::filesystem::remove_all(root_);
    }
    void write(const std::string& language, const std::string& table, const std::string& text)
    {
        auto folder = root_ / "Resources" / (language + ".lproj");
        std::filesystem::create_directories(folder);
        std::ofstream(folder / (table + ".strings")) << text;
    }

    std::filesystem::path root_;
    std::vector<std::pair<std::string, std::string>> saved_;
    std::vector<std::string> reports_;
};

TEST_F(NSLocalizedStringTest, ReadsTheUsersLanguageThenEnglishThenGivesTheKey)
{
    Bundle bundle(root_.string());
    EXPECT_EQ(NSLocalizedString("greeting", "Localizable", bundle), "Hello");
    EXPECT_EQ(NSLocalizedString("lines", "Localizable", bundle), "one\ntwo \\ three");
    EXPECT_EQ(NSLocalizedString("missing.key", "Localizable", bundle), "missing.key");
    EXPECT_EQ(NSLocalizedString("missing.key", "Localizable", bundle, "fallback"), "fallback");
    EXPECT_EQ(NSLocalizedString("greeting", "Other", bundle), "greeting");
    // The fifth line of the English table has no equals sign. It is skipped and reported once,
    // although four lookups used the table.
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("Localizable.strings:5"), std::string::npos) << reports_[0];

    setenv("LANG", "de_DE.UTF-8", 1);
    // The language is worked out anew for each call, so the same bundle now answers in German. The
    // carriage return that ends the line in that table is not part of the text.
    EXPECT_EQ(NSLocalizedString("greeting", "Localizable", bundle), "Hallo");
    EXPECT_EQ(NSLocalizedString("english.only", "Localizable", bundle), "English");
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(NSLocalizedString("greeting", "Localizable", bundle), "Hello") << "no French table";
}

TEST_F(NSLocalizedStringTest, TheLanguageComesFromTheFirstLocaleVariableThatIsSet)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        std::string language;
    };
    // A variable that is set beats the later ones even when it is C, which gives English, while an
    // empty one counts as unset, so sr comes from LC_MESSAGES. Region, encoding and modifier are
    // cut off: de_CH.UTF-8 gives de.
    const std::vector<Case> cases = {
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "de_CH.UTF-8", "de"},
        {nullptr, "fr_FR", "de_CH.UTF-8", "fr"},
        {"C", "fr_FR", "de_CH", "en"},
        {"", "sr@latin", nullptr, "sr"},
        {"POSIX", nullptr, nullptr, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
        if (c.all) setenv("LC_ALL", c.all, 1);
        if (c.messages) setenv("LC_MESSAGES", c.messages, 1);
        if (c.lang) setenv("LANG", c.lang, 1);
        EXPECT_EQ(preferredLocalization(), c.language);
    }
}

}  // namespace
