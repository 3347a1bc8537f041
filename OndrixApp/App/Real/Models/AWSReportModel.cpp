#include "OndrixAppTarget/Real/Models/AWSReportModel.h"

#include "OndrixAppTarget/Common/MainLog.h"
#include "OndrixAppTarget/Real/Models/SubmissionCompletion.h"

#include "Crypto/Base64.h"

namespace ondrix {

namespace {

Any key(const char* name) { return Any(std::string(name)); }

}  // namespace

AWSReportModel::AWSReportModel(URL url, std::optional<Data> data,
                               std::shared_ptr<const ServiceConfiguration> configuration,
                               Api::ServiceUserId serviceUserId)
    : ReportModel(std::move(url), std::move(data)),
      api_(std::make_unique<Api>(ApiSubject::report, std::move(configuration), std::move(serviceUserId)))
{
}

void AWSReportModel::submit()
{
    AnyDictionary payload = makePayload();
    onBusy().fire(true);
    api_->submit(payload, submissionCompletion(weak_from_this()));
}

Data AWSReportModel::compress(const Data& data) const { return data.compressed(Data::CompressionAlgorithm::zlib); }

AnyDictionary AWSReportModel::makePayload() const
{
    AnyArray errorTexts;
    for (const auto& error : errors())
        errorTexts.push_back(Any::string(error.message()));

    AnyDictionary payload;
    payload.updateValue(Any::string(url().lastPathComponent()), key("file"));
    if (!errorTexts.empty())
        payload.updateValue(Any::array(std::move(errorTexts)), key("errors"));
    if (!shouldAttachFile() || !data())
        return payload;

    const Data& document = *data();
    payload.updateValue(Any::string(base64EncodedString(document)), key("data"));
    payload.updateValue(Any::integer(static_cast<std::int64_t>(document.count())), key("dataSize"));
    payload.updateValue(Any::boolean(false), key("isCompressed"));
    if (!shouldTryToCompress_)
        return payload;

    Data compressed;
    try {
        compressed = compress(document);
    } catch (const std::exception& error) {
        mainLog()->error(error);
        return payload;
    }
    // An empty document has no ratio and stays as it is.
    if (document.isEmpty())
        return payload;
    double ratio = static_cast<double>(compressed.count()) / static_cast<double>(document.count());
    if (ratio < 0.9) {
        payload.updateValue(Any::string(base64EncodedString(compressed)), key("data"));
        payload.updateValue(Any::integer(static_cast<std::int64_t>(compressed.count())), key("dataSize"));
        payload.updateValue(Any::boolean(true), key("isCompressed"));
    }
    return payload;
}

}  // namespace ondrix
