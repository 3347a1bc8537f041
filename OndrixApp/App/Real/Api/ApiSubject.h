#pragma once
// What a request creates at the service: its raw value is the token's subject, its path the endpoint.
#include <string_view>

namespace ondrix {

enum class ApiSubject { report, feedback, crashReport };

// "report", "feedback", "crashReport".
std::string_view rawValue(ApiSubject subject);
// "issues", "feedbacks", "crashReports".
std::string_view endpointPath(ApiSubject subject);

}  // namespace ondrix
