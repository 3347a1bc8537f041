#pragma once
// An issue report sent to the service's "issues" endpoint: the file name, the errors and, when
// allowed, the document, compressed with raw DEFLATE when that saves more than a tenth.
#include "OndrixAppTarget/Real/Api/Api.h"

#include "OndrixApp/Services/ReportModel.h"

namespace ondrix {

class AWSReportModel : public ReportModel {
public:
    AWSReportModel(URL url, std::optional<Data> data, std::shared_ptr<const ServiceConfiguration> configuration,
                   Api::ServiceUserId serviceUserId);

    Api& api() { return *api_; }
    bool shouldTryToCompress() const { return shouldTryToCompress_; }

    void submit() override;
    // "file"; "errors" when there are any; "data", "dataSize" and "isCompressed" when the file is
    // attached and present. Never fails: a failed compression is logged and the bytes go as they are.
    virtual AnyDictionary makePayload() const;

protected:
    // Raw DEFLATE of the document; replaceable so that tests can pick the compressed size.
    virtual Data compress(const Data& data) const;

private:
    std::unique_ptr<Api> api_;
    bool shouldTryToCompress_ = true;
};

}  // namespace ondrix
