#include "OndrixApp/App.h"
#include "OndrixApp/Document/DocumentProcessingModel.h"
#include "OndrixApp/Settings/Persisted/GenerationSettings.h"
#include "OndrixApp/State.h"

#include "InMemorySettingsTest.h"
#include "TestLogCapture.h"

#include "TestSupport/TemporaryDirectory.h"

#include "Dispatch/MainLoop.h"
#include "Foundation/Date.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ondrix {
namespace {

using Model = DocumentProcessingModel;
using Kind = Model::PresentationEvent::Kind;

// A document holding one view, of the given kind and runtime.
std::string documentText(const std::string& type, const std::string& runtime)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<document type=")" + type + R"(" version="3.0" toolsVersion="21701" targetRuntime=")" + runtime + R"(">
    <objects>
        <view id="a"/>
    </objects>
</document>
)";
}

const std::string plainView = documentText("com.apple.InterfaceBuilder3.CocoaTouch.XIB", "iOS.CocoaTouch");
const std::string watchKitStoryboard = documentText("com.apple.InterfaceBuilder.WatchKit.Storyboard", "watchKit");

std::string describe(const Model::PresentationEvent& event)
{
    switch (event.kind()) {
    case Kind::failure: return "failure";
    case Kind::compatibility: return "compatibility";
    case Kind::show: return "show";
    case Kind::hide: return "hide";
    }
    return "?";
}

// Writes down every notification of a model in the order it arrives.
class Recorder {
public:
    explicit Recorder(const std::shared_ptr<Model>& model) : model_(model)
    {
        bag_ += model->onPresentation().observe(false, std::nullopt,
                                                [this] { events.push_back(describe(model_->onPresentation().value())); });
        bag_ += model->errors().observable().observe(false, std::nullopt, [this] {
            events.push_back("errors " + std::to_string(model_->errors().value().size()));
        });
        bag_ += model->onGeneration().observe(false, std::nullopt, [this] { events.push_back("onGeneration"); });
    }

    std::vector<std::string> events;

private:
    std::shared_ptr<Model> model_;
    qo::DisposeBag bag_;
};

class DocumentProcessingModelTest : public test::InMemorySettingsTest {
protected:
    void SetUp() override
    {
        InMemorySettingsTest::SetUp();
        App::shared();
    }

    std::shared_ptr<Model> modelFor(const std::string& name, const std::string& contents)
    {
        return Model::make(URL::fileURLWithPath(directory_.writeFile(name, contents)));
    }
    std::string pathOf(const std::string& name) const { return directory_ / name; }

    // Processing starts a moment after the request, once the window could paint its loading state.
    static void run(const std::shared_ptr<Model>& model, bool force)
    {
        model->process(force);
        MainLoop::runUntil([&] { return model->onPresentation().value().kind() != Kind::show; }, std::chrono::seconds(10));
        MainLoop::drain();
    }

    static std::string firstFileText(const std::shared_ptr<Model>& model)
    {
        const auto& files = model->onGeneration().value().result.files;
        return files.empty() ? std::string() : files.front().text();
    }

    testsupport::TemporaryDirectory directory_;
};

TEST_F(DocumentProcessingModelTest, OneRunNotifiesInOrderAndEndsWithHide)
{
    auto model = modelFor("Plain.xib", plainView);
    EXPECT_EQ(model->onPresentation().value().kind(), Kind::hide);
    EXPECT_TRUE(model->onGeneration().value().result.files.empty());
    Recorder recorder(model);
    run(model, false);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"show", "errors 0", "errors 0", "onGeneration", "hide"}));
    ASSERT_TRUE(model->generationSource());
    EXPECT_EQ(model->onGeneration().value().result.files.size(), 1u);
    EXPECT_NE(firstFileText(model).find("Author"), std::string::npos);
}

TEST_F(DocumentProcessingModelTest, OnlyTheApplicationsModelKeepsTheDocumentsBytes)
{
    // The application's views show the XML; a model with the caller's headers has none to show it.
    auto shown = modelFor("Plain.xib", plainView);
    shown->processXib();
    ASSERT_TRUE(shown->generationSource());
    EXPECT_EQ(shown->generationSource()->data.view(), plainView);
    EXPECT_EQ(shown->onGeneration().value().data.view(), plainView);

    std::vector<std::string> handed;
    auto called = Model::make(
        URL::fileURLWithPath(pathOf("Plain.xib")),
        [] { return EncodingSettings("Author", "Company", "Project", Date::now()); },
        [&handed](GeneratorFile& file) { handed.push_back(file.fileName); });
    called->processXib();
    ASSERT_TRUE(called->generationSource());
    EXPECT_TRUE(called->generationSource()->data.isEmpty());
    EXPECT_TRUE(called->onGeneration().value().data.isEmpty());
    EXPECT_EQ(handed, std::vector<std::string>{"View.swift"});
    EXPECT_NE(firstFileText(called).find("class View"), std::string::npos);
}

TEST_F(DocumentProcessingModelTest, MissingFileGivesOneFailureAndOneError)
{
    auto model = Model::make(URL::fileURLWithPath(pathOf("Missing.xib")));
    Recorder recorder(model);
    test::TestLogCapture capture;
    run(model, false);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"show", "errors 0", "failure", "errors 1"}));
    EXPECT_EQ(model->errors().value().size(), 1u);
    EXPECT_EQ(model->onPresentation().value().error(), model->errors().value().front());
    EXPECT_FALSE(model->generationSource());
    auto lines = capture.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const auto& line) { return line.logger == "App" && line.level == qo::LogLevel::error; }));
}

TEST_F(DocumentProcessingModelTest, UnparsableDocumentFails)
{
    for (const std::string& contents : {std::string("<document"), std::string("<notADocument/>")}) {
        auto model = modelFor("Broken.xib", contents);
        run(model, false);
        EXPECT_EQ(model->onPresentation().value().kind(), Kind::failure) << contents;
        EXPECT_EQ(model->errors().value().size(), 1u) << contents;
        EXPECT_FALSE(model->generationSource()) << contents;
    }
}

// The user is told what is wrong with a document of the old format or a file that is not text, while the
// error recorded and reported is the reader's or the parse entry's own.
TEST_F(DocumentProcessingModelTest, UnreadableDocumentsTellTheUserWhyAndKeepTheRecordedError)
{
    const std::string fixtures = ONDRIX_SOURCE_DIR "/OndrixApp/Tests/Fixtures/";
    const struct {
        const char* name;
        std::string path;
        std::string recorded;
        std::string told;
    } cases[] = {
        {"old-format archive", fixtures + "OldFormat.xib", "Unexpected node \"archive\" for \"document\".",
         "The document is in the old Interface Builder 3 format, which cannot be converted: open it in Xcode and "
         "save it to update its format."},
        {"bytes that are not UTF-8", fixtures + "NotText.xib",
         "Unable to encode data to string using encoding Unicode (UTF-8)",
         "The file is not UTF-8 text, so it is not an Interface Builder document."},
        // An archive of another kind is only an unexpected root.
        {"another archive", directory_.writeFile("Other.xib", "<archive type=\"com.example.Other\"/>"),
         "Unexpected node \"archive\" for \"document\".", ""},
    };
    for (const auto& example : cases) {
        auto model = Model::make(URL::fileURLWithPath(example.path));
        run(model, false);
        const auto& event = model->onPresentation().value();
        ASSERT_EQ(event.kind(), Kind::failure) << example.name;
        ASSERT_EQ(model->errors().value().size(), 1u) << example.name;
        const Failure& recorded = model->errors().value().front();
        EXPECT_NE(recorded.message().find(example.recorded), std::string::npos) << example.name << ": " << recorded.message();
        EXPECT_TRUE(recorded.problem() || recorded.platformError()) << example.name;
        EXPECT_EQ(event.error()->userMessage(), example.told.empty() ? recorded.message() : example.told) << example.name;
    }
}

TEST_F(DocumentProcessingModelTest, WatchKitIsReportedAndNeverGenerated)
{
    auto model = modelFor("Watch.storyboard", watchKitStoryboard);
    Recorder recorder(model);
    run(model, false);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"show", "errors 0", "compatibility"}));
    EXPECT_EQ(model->onPresentation().value().runtime(), TargetRuntime::wOS);

    App::shared().state().onGenerationSettingsDidChanged().setValue({});
    MainLoop::drain();
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "onGeneration"), 0);
    EXPECT_EQ(model->onPresentation().value().kind(), Kind::compatibility);
}

TEST_F(DocumentProcessingModelTest, ProcessWithoutForceReadsOnce)
{
    auto model = modelFor("Plain.xib", plainView);
    test::TestLogCapture capture;
    run(model, false);
    std::filesystem::remove(pathOf("Plain.xib"));
    run(model, false);
    EXPECT_EQ(model->onPresentation().value().kind(), Kind::hide);
    auto reads = capture.messages("App");
    EXPECT_EQ(std::count_if(reads.begin(), reads.end(), [](const auto& line) { return line.starts_with("Processing file: "); }), 1);

    Recorder recorder(model);
    run(model, true);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"show", "errors 0", "failure", "errors 1"}));
}

TEST_F(DocumentProcessingModelTest, HeaderSettingsChangeRegeneratesOpenModelsSilently)
{
    auto first = modelFor("First.xib", plainView);
    auto second = modelFor("Second.xib", plainView);
    run(first, false);
    run(second, false);
    Recorder firstRecorder(first);
    Recorder secondRecorder(second);

    GenerationSettings settings;
    settings.setAuthor("Ada Example");
    settings.setCompany("Example Works");
    App::shared().state().onGenerationSettingsDidChanged().setValue({});
    EXPECT_TRUE(firstRecorder.events.empty());  // delivered on the main queue
    MainLoop::drain();

    for (const auto* recorder : {&firstRecorder, &secondRecorder})
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"errors 0", "errors 0", "onGeneration"}));
    for (const auto& model : {first, second}) {
        EXPECT_NE(firstFileText(model).find("Ada Example"), std::string::npos);
        EXPECT_NE(firstFileText(model).find("Example Works"), std::string::npos);
        EXPECT_EQ(model->onPresentation().value().kind(), Kind::hide);
    }
}

TEST_F(DocumentProcessingModelTest, ModelGoneBeforeTheSettingsChangeIsLeftAlone)
{
    auto model = modelFor("Plain.xib", plainView);
    run(model, false);
    model.reset();
    App::shared().state().onGenerationSettingsDidChanged().setValue({});
    EXPECT_NO_THROW(MainLoop::drain());
}

OndrixError problem(const std::string& type)
{
    return OndrixError(type, "id", std::nullopt, OndrixError::Kind::MissedValue{type, "String"}, "Test.cpp", 1);
}

TEST(DocumentProcessingModelErrorsTest, ProcessingErrorsOfAllFilesPrecedeEncodingErrors)
{
    GeneratorResult result;
    result.files.resize(2);
    result.files[0].processingErrors = {problem("P1")};
    result.files[0].encodingErrors = {problem("E1")};
    result.files[1].processingErrors = {problem("P2")};
    result.files[1].encodingErrors = {problem("E2")};
    std::vector<std::string> types;
    for (const auto& error : Model::flattenErrors(result)) {
        ASSERT_NE(error.problem(), nullptr);
        types.push_back(error.problem()->type());
    }
    EXPECT_EQ(types, (std::vector<std::string>{"P1", "P2", "E1", "E2"}));
}

}  // namespace
}  // namespace ondrix
