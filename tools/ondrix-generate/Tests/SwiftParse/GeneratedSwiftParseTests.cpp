// Every file generated from the fixture documents and from the real-world corpus must parse as Swift 5 and
// as Swift 6, and no document may crash, hang or let an exception escape the converter.

#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Generator/DocumentGeneration.h"

#include "TestSupport/Corpus.h"
#include "TestSupport/SwiftParse.h"

#include "OndrixGenerate/SilentLogger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

namespace ondrix {
namespace {

namespace fs = std::filesystem;

// Stops the whole run, naming the document, when one document takes far too long.
class Watchdog {
public:
    Watchdog(std::string what, std::chrono::seconds limit)
        : thread_([this, what = std::move(what), limit] {
              std::unique_lock lock(mutex_);
              if (!finished_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "no result after %lld s, taken as a hang: %s\n",
                               static_cast<long long>(limit.count()), what.c_str());
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread thread_;
};

struct Converted {
    std::vector<std::pair<std::string, std::string>> sources;
    std::vector<std::string> origins;
};

// Converts every document the way the pipeline does. A document that cannot be parsed is acceptable
// only when `mayRefuse` is set (fixtures made to be refused); generation never throws.
Converted convertAll(const std::vector<fs::path>& documents, bool mayRefuse)
{
    generate::silenceLogging();
    const EncodingSettings settings("Author", "Company", "Project", Date(0), "en_GB", "Europe/London");
    Converted converted;
    for (const auto& path : documents) {
        SCOPED_TRACE(path.string());
        const Watchdog watchdog(path.string(), std::chrono::seconds(60));
        GenerationSource source;
        try {
            source = readGenerationSource(path.string());
        } catch (const std::exception& error) {
            if (!mayRefuse)
                ADD_FAILURE() << "not parsed: " << error.what();
            continue;
        }
        if (!isGenerated(source))
            continue;
        try {
            for (const auto& file : generateFiles(source, settings).files) {
                // swiftc takes one run's file names as unique, and documents repeat names.
                converted.sources.emplace_back(std::to_string(converted.sources.size()) + "-" + file.fileName,
                                               file.text());
                converted.origins.push_back(path.filename().string() + " -> " + file.fileName);
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << "generation threw: " << error.what();
        } catch (...) {
            ADD_FAILURE() << "generation threw something that is not an exception";
        }
    }
    return converted;
}

// In the Swift 5 mode the files are made for, and in the Swift 6 mode, which refuses what the other only
// warns of (a blank between an attribute and its parenthesis).
void expectParses(const Converted& converted)
{
    const std::vector<std::string> swift6{"-swift-version", "6"};
    for (const auto& options : {std::vector<std::string>(), swift6}) {
        SCOPED_TRACE(options.empty() ? "Swift 5" : "Swift 6");
        const auto result = testsupport::swiftParseSources(converted.sources, options);
        if (result.ok)
            continue;
        std::string origins;
        for (std::size_t i = 0; i < converted.origins.size(); ++i)
            origins += "  " + std::to_string(i) + ": " + converted.origins[i] + "\n";
        ADD_FAILURE() << result.diagnostics << "\nfolders of the parsed files:\n" << origins;
    }
}

TEST(GeneratedSwift, FilesOfEveryFixtureAndSampleDocumentParse)
{
    ONDRIX_NEED_SWIFTC();
    auto documents = testsupport::interfaceDocumentsUnder(fs::path(ONDRIX_SOURCE_DIR) / "OndrixKit/Tests/Fixtures");
    const auto samples = testsupport::interfaceDocumentsUnder(fs::path(ONDRIX_SOURCE_DIR) / "OndrixApp/Resources/Showcase");
    documents.insert(documents.end(), samples.begin(), samples.end());
    ASSERT_FALSE(documents.empty());
    const auto converted = convertAll(documents, true);
    EXPECT_FALSE(converted.sources.empty());
    expectParses(converted);
}

TEST(GeneratedSwift, EveryCorpusDocumentConvertsAndItsFilesParse)
{
    ONDRIX_NEED_SWIFTC();
    ONDRIX_NEED_CORPUS(folder);
    const auto documents = testsupport::interfaceDocumentsUnder(folder);
    ASSERT_FALSE(documents.empty());
    const auto converted = convertAll(documents, false);
    EXPECT_FALSE(converted.sources.empty());
    expectParses(converted);
}

}  // namespace
}  // namespace ondrix
