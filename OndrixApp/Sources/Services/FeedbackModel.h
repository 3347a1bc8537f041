#pragma once
// A feedback message and the address to answer it; submit() sends it.
#include "OndrixApp/Services/SubmissionEvents.h"

#include <optional>
#include <string>

namespace ondrix {

class FeedbackModel : public SubmissionEvents, public std::enable_shared_from_this<FeedbackModel> {
public:
    FeedbackModel() = default;
    virtual ~FeedbackModel() = default;

    virtual const std::string& message() const { return message_; }
    virtual void setMessage(std::string message) { message_ = std::move(message); }
    virtual const std::optional<std::string>& email() const { return email_; }
    virtual void setEmail(std::optional<std::string> email) { email_ = std::move(email); }
    int maxSymbols() const { return maxSymbols_; }

    // Busy true first; later exactly one of completed or error, and busy false. This one has no service
    // to send to: it sends nothing and fails on the main queue's next turn, saying so.
    virtual void submit();

private:
    std::string message_;
    std::optional<std::string> email_;
    int maxSymbols_ = 5000;
};

}  // namespace ondrix
