#include "OndrixAppTarget/Real/Models/AWSFeedbackModel.h"
#include "OndrixAppTarget/Real/Models/AWSReportModel.h"

#include "ApiTestSupport.h"
#include "../../Tests/TestLogCapture.h"

#include "Crypto/Base64.h"
#include "Foundation/NSUserDefaults.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::LoopbackService;
using Reply = LoopbackService::Reply;

// Records the model's events in order, as a window would see them.
struct EventLog {
    std::vector<std::string> events;

    void attach(SubmissionEvents& model)
    {
        model.onBusy().set(std::nullopt, [this](const bool& busy) { events.push_back(busy ? "busy" : "idle"); });
        model.onError().set(std::nullopt, [this](const Failure& failure) {
            const std::string& text = failure.message();
            events.push_back("error: " + text.substr(0, text.find('\n')));
        });
        model.onCompleted().set([this] { events.push_back("completed"); });
    }
    bool waitForIdle()
    {
        return MainLoop::runUntil([this] { return !events.empty() && events.back() == "idle"; },
                                  std::chrono::seconds(10));
    }
};

class SubmissionModelsTest : public ::testing::Test {
protected:
    std::shared_ptr<AWSReportModel> report(std::optional<Data> data, std::string path = "/work/Main.xib")
    {
        return std::make_shared<AWSReportModel>(URL::fileURLWithPath(path), std::move(data), service.configuration(),
                                                LoopbackService::userId());
    }
    nlohmann::json lastBody() { return test::jsonOf(service.server().requests().back().body); }

    LoopbackService service;
};

// A report whose compression gives a chosen number of bytes.
class SizedCompressionReport : public AWSReportModel {
public:
    SizedCompressionReport(std::size_t compressedSize, std::shared_ptr<const ServiceConfiguration> configuration)
        : AWSReportModel(URL::fileURLWithPath("/w/a.xib"), Data(Data::Bytes(100, 'x')), std::move(configuration),
                         LoopbackService::userId()),
          compressedSize_(compressedSize)
    {
    }

protected:
    Data compress(const Data&) const override { return Data(Data::Bytes(compressedSize_, 'z')); }

private:
    std::size_t compressedSize_;
};

class FailingCompressionReport : public AWSReportModel {
public:
    using AWSReportModel::AWSReportModel;

protected:
    Data compress(const Data&) const override { throw Data::CompressionError("deflate failed"); }
};

TEST_F(SubmissionModelsTest, FeedbackSendsTheMessageAndOnlyAnEmailThatWasSet)
{
    struct Case {
        std::optional<std::string> email;
        nlohmann::json body;
    };
    for (const auto& c : {Case{std::nullopt, {{"message", "Nice"}}}, Case{"", {{"message", "Nice"}, {"email", ""}}},
                          Case{"a@b.test", {{"message", "Nice"}, {"email", "a@b.test"}}}}) {
        auto model = std::make_shared<AWSFeedbackModel>(service.configuration(), LoopbackService::userId());
        EventLog log;
        log.attach(*model);
        model->setMessage("Nice");
        model->setEmail(c.email);
        model->submit();
        ASSERT_TRUE(log.waitForIdle());
        EXPECT_EQ(log.events, (std::vector<std::string>{"busy", "completed", "idle"}));
        auto body = lastBody();
        body.erase("version");
        body.erase("uid");
        EXPECT_EQ(body, c.body);
        EXPECT_EQ(service.server().requests().back().target, "/feedbacks");
    }
}

TEST_F(SubmissionModelsTest, AFailedSubmissionReportsTheErrorBeforeGoingIdle)
{
    service.answer([](const auto&) { return Reply::status(500, "{}"); });
    auto model = report(Data(std::string_view("<document/>")));
    EventLog log;
    log.attach(*model);
    model->submit();
    EXPECT_EQ(log.events, std::vector<std::string>{"busy"});
    ASSERT_TRUE(log.waitForIdle());
    EXPECT_EQ(log.events, (std::vector<std::string>{"busy", "error: Unexpected HTTP status code: 500", "idle"}));
    EXPECT_EQ(service.server().requests().back().target, "/issues");
}

TEST_F(SubmissionModelsTest, AReportNamesTheFileAndListsErrorsOnlyWhenThereAreAny)
{
    auto model = report(Data(std::string_view("<document/>")));
    model->setShouldAttachFile(false);
    auto payload = model->makePayload();
    ASSERT_EQ(payload.size(), 1u);
    EXPECT_EQ(*payload.find(Any(std::string("file"))), Any(std::string("Main.xib")));

    model->setErrors({Failure("Processing the document", std::runtime_error("Unknown attribute \"x\"")),
                      Failure("Processing the document", std::runtime_error("Unknown tag <y>"))});
    payload = model->makePayload();
    EXPECT_EQ(payload.size(), 2u);
    EXPECT_EQ(*payload.find(Any(std::string("errors"))),
              Any(AnyArray{Any(std::string("Unknown attribute \"x\"")), Any(std::string("Unknown tag <y>"))}));

    auto withoutData = report(std::nullopt);
    EXPECT_EQ(withoutData->makePayload().size(), 1u);
}

TEST_F(SubmissionModelsTest, TheDocumentIsCompressedOnlyWhenThatSavesMoreThanATenth)
{
    struct Case {
        std::size_t compressedSize;
        bool isCompressed;
        std::int64_t dataSize;
    };
    for (auto c : {Case{90, false, 100}, Case{89, true, 89}, Case{100, false, 100}, Case{120, false, 100}}) {
        auto model = std::make_shared<SizedCompressionReport>(c.compressedSize, service.configuration());
        auto payload = model->makePayload();
        EXPECT_EQ(payload.find(Any(std::string("isCompressed")))->boolValue(), c.isCompressed) << c.compressedSize;
        EXPECT_EQ(payload.find(Any(std::string("dataSize")))->intValue(), c.dataSize) << c.compressedSize;
        auto data = base64Decoded(*payload.find(Any(std::string("data")))->stringValue());
        ASSERT_TRUE(data);
        EXPECT_EQ(static_cast<std::int64_t>(data->count()), c.dataSize);
    }
}

TEST_F(SubmissionModelsTest, AFailedCompressionSendsTheDocumentAsItIs)
{
    auto model = std::make_shared<FailingCompressionReport>(URL::fileURLWithPath("/w/a.xib"),
                                                            Data(Data::Bytes(100, 'x')), service.configuration(),
                                                            LoopbackService::userId());
    test::TestLogCapture capture;
    auto payload = model->makePayload();
    EXPECT_EQ(payload.find(Any(std::string("isCompressed")))->boolValue(), false);
    EXPECT_EQ(payload.find(Any(std::string("dataSize")))->intValue(), 100);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, qo::LogLevel::error);
}

TEST_F(SubmissionModelsTest, TheServerInflatesExactlyTheDocumentsBytes)
{
    std::string document = "<?xml version=\"1.0\"?>\n<document>";
    for (int i = 0; i < 200; ++i)
        document += "<view id=\"v" + std::to_string(i) + "\" contentMode=\"scaleToFill\"/>";
    document += "</document>\n";
    auto model = report(Data(std::string_view(document)));
    EventLog log;
    log.attach(*model);
    model->submit();
    ASSERT_TRUE(log.waitForIdle());

    auto body = lastBody();
    EXPECT_EQ(body["file"], "Main.xib");
    EXPECT_EQ(body["isCompressed"], true);
    auto sent = base64Decoded(body["data"].get<std::string>());
    ASSERT_TRUE(sent);
    EXPECT_EQ(body["dataSize"], sent->count());
    EXPECT_LT(sent->count(), document.size() * 9 / 10);
    EXPECT_EQ(sent->decompressed(Data::CompressionAlgorithm::zlib).view(), document);
}

TEST_F(SubmissionModelsTest, AnEmptyDocumentIsSentUncompressed)
{
    auto payload = report(Data())->makePayload();
    EXPECT_EQ(*payload.find(Any(std::string("data"))), Any(std::string("")));
    EXPECT_EQ(payload.find(Any(std::string("dataSize")))->intValue(), 0);
    EXPECT_EQ(payload.find(Any(std::string("isCompressed")))->boolValue(), false);
}

TEST_F(SubmissionModelsTest, AModelReleasedBeforeTheAnswerHearsNothing)
{
    EventLog log;
    {
        auto model = report(std::nullopt);
        log.attach(*model);
        model->submit();
    }
    MainLoop::runFor(std::chrono::milliseconds(300));
    EXPECT_EQ(log.events, std::vector<std::string>{"busy"});
}

}  // namespace
}  // namespace ondrix
