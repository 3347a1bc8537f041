#pragma once
// An issue report about a document: its address, its bytes, the errors found in it, and whether to
// attach the file; submit() sends it.
#include "OndrixApp/Failure.h"
#include "OndrixApp/Services/SubmissionEvents.h"

#include "Foundation/Data.h"
#include "Foundation/URL.h"

#include <optional>
#include <vector>

namespace ondrix {

class ReportModel : public SubmissionEvents, public std::enable_shared_from_this<ReportModel> {
public:
    ReportModel(URL url, std::optional<Data> data) : url_(std::move(url)), data_(std::move(data)) {}
    virtual ~ReportModel() = default;

    const URL& url() const { return url_; }
    const std::optional<Data>& data() const { return data_; }
    virtual const std::vector<Failure>& errors() const { return errors_; }
    virtual void setErrors(std::vector<Failure> errors) { errors_ = std::move(errors); }
    virtual bool shouldAttachFile() const { return shouldAttachFile_; }
    virtual void setShouldAttachFile(bool value) { shouldAttachFile_ = value; }

    // As FeedbackModel::submit(); this one sends nothing and fails.
    virtual void submit();

private:
    URL url_;
    std::optional<Data> data_;
    std::vector<Failure> errors_;
    bool shouldAttachFile_ = true;
};

}  // namespace ondrix
